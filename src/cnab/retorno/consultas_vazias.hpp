// Lookups over an ERP database that has nothing in it: no title, no account, no instruction, and
// no file-name rule. The command-line tool reads files with it when no database is given, and the
// parse-only benchmark measures the readers without a database.
#pragma once

#include "quelvora/retorno.hpp"

namespace quelvora::cnab::retorno {

class ConsultasVazias final : public ConsultasRetorno {
public:
    ConsultasVazias();

    std::optional<int> validaPrefixoExtensaoConta(std::int64_t) override { return 0; }
    bool nomeArquivoCadastrado(std::string_view, std::string_view, std::int64_t, std::int64_t) override {
        return false;
    }
    std::optional<TituloEncontrado> tituloPorChave(std::int64_t) override { return std::nullopt; }
    std::int64_t tituloPorNumeroBanco(std::string_view, std::int64_t, std::int64_t) override { return 0; }
    std::int64_t tituloPorNumeroImpresso(std::string_view, std::int64_t) override { return 0; }
    std::int64_t tituloPorIdentificador(std::int64_t) override { return 0; }
    std::optional<ContaEncontrada> contaPorChave(std::int64_t) override { return std::nullopt; }
    std::optional<ContaEncontrada> contaPorNumero(std::int64_t, std::int64_t) override {
        return std::nullopt;
    }
    std::optional<ContaEncontrada> contaPorIdentificacaoNumero(std::int64_t, std::int64_t) override {
        return std::nullopt;
    }
    std::optional<ContaEncontrada> contaPorIdentificacaoTexto(std::int64_t, std::string_view) override {
        return std::nullopt;
    }
    std::int64_t contaLiquidacao(std::int64_t, std::int64_t, std::int64_t) override { return 0; }
    std::optional<ContaEncontrada> contaPorNumeroDigito(std::int64_t, std::int64_t) override {
        return std::nullopt;
    }
    std::optional<ContaEncontrada> contaPorCodigoCedente(std::int64_t, std::int64_t) override {
        return std::nullopt;
    }
    std::int64_t trocaInstrucaoRetorno(std::int64_t, std::int64_t) override { return 0; }
    std::string descricaoInstrucao(std::int64_t) override { return {}; }
    int ocorrenciaLiquidaTitulo(std::int64_t, std::int64_t) override { return 0; }
    std::optional<RotinaConta> rotinaRetornoConta(std::int64_t, std::int64_t) override {
        return std::nullopt;
    }
    std::int64_t proximoSequencial(std::string_view) override;
    RowSource& qryLocalizaTitulo() override { return m_titulo; }
    bool semDados() const override { return true; }

private:
    MemoryRowSource m_titulo;
    std::int64_t m_sequencia = 0;
};

// The result columns of the title-and-account query, in order.
[[nodiscard]] std::vector<std::string> colunasLocalizaTitulo();

}  // namespace quelvora::cnab::retorno
