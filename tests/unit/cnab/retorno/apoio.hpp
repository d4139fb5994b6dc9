// Test support for the return readers: an ERP database held in memory behind the lookups (titles,
// accounts, instruction mappings and the title-and-account rows), fixed-width lines composed
// field by field, return files written to a temporary folder, and reading an item's columns.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quelvora/retorno.hpp"

namespace quelvora::teste {

struct TituloFalso {
    std::int64_t chave = 0, banco = 0, bancoCorrespondente = 0, conta = 0, contaCorrespondente = 0;
    std::string numeroBanco{};  // NUMERO_TITULO_BANCO
    std::string impresso{};     // the nosso número as the company prints it
    std::int64_t identificador = 0;
};

struct ContaFalsa {
    std::int64_t chave = 0, banco = 0, numero = 0, credito = 0;
    std::string digito = "0";
    bool ativa = true;
    std::string codigoEmpresaBanco{}, identificacao{}, codigoCedente{};
    int caucionada = 0;
    std::optional<int> validaPrefixo{};
    std::int64_t liquidacao = 0;  // SEQUENCIAL_CONTA_LIQUIDACAO of PPL_CONTA_CORRENTE_RETORNO
};

// The lookups over rows kept in memory. Every call is recorded ("tituloPorChave 15", ...).
class ConsultasFalsas final : public ConsultasRetorno {
public:
    ConsultasFalsas();

    std::vector<TituloFalso> titulos;
    std::vector<ContaFalsa> contas;
    std::map<std::int64_t, std::int64_t> trocas;  // occurrence -> ERP instruction (any bank)
    std::map<std::int64_t, std::string> descricoes;
    std::map<std::int64_t, int> liquidam;                               // occurrence -> LIQUIDA_TITULO
    std::vector<std::pair<std::string, std::string>> nomesCadastrados;  // prefix, extension
    std::map<std::int64_t, RotinaConta> rotinas;                        // account number -> routine
    // Rows of the title-and-account query by title key (columns as colunasLocalizaTitulo()).
    std::map<std::int64_t, std::map<std::string, std::string>> linhasTitulo;
    std::function<void(std::int64_t)> aoProcurarChave;  // may throw, as a failing database would
    std::vector<std::string> chamadas;

    std::optional<int> validaPrefixoExtensaoConta(std::int64_t conta) override;
    bool nomeArquivoCadastrado(std::string_view arquivo, std::string_view extensao, std::int64_t banco,
                               std::int64_t conta) override;
    std::optional<TituloEncontrado> tituloPorChave(std::int64_t chave) override;
    std::int64_t tituloPorNumeroBanco(std::string_view digitos, std::int64_t banco,
                                      std::int64_t conta) override;
    std::int64_t tituloPorNumeroImpresso(std::string_view nossoNumero, std::int64_t banco) override;
    std::int64_t tituloPorIdentificador(std::int64_t identificador) override;
    std::optional<ContaEncontrada> contaPorChave(std::int64_t chave) override;
    std::optional<ContaEncontrada> contaPorNumero(std::int64_t banco, std::int64_t numero) override;
    std::optional<ContaEncontrada> contaPorIdentificacaoNumero(std::int64_t banco,
                                                               std::int64_t identificacao) override;
    std::optional<ContaEncontrada> contaPorIdentificacaoTexto(std::int64_t banco,
                                                              std::string_view identificacao) override;
    std::int64_t contaLiquidacao(std::int64_t original, std::int64_t titulo, std::int64_t carteira) override;
    std::optional<ContaEncontrada> contaPorNumeroDigito(std::int64_t banco, std::int64_t numero) override;
    std::optional<ContaEncontrada> contaPorCodigoCedente(std::int64_t banco, std::int64_t numero) override;
    std::int64_t trocaInstrucaoRetorno(std::int64_t ocorrencia, std::int64_t banco) override;
    std::string descricaoInstrucao(std::int64_t instrucao) override;
    int ocorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco) override;
    std::optional<RotinaConta> rotinaRetornoConta(std::int64_t numeroConta, std::int64_t banco) override;
    std::int64_t proximoSequencial(std::string_view sequencia) override;
    RowSource& qryLocalizaTitulo() override;
    bool semDados() const override { return semDadosFalso; }
    bool semDadosFalso = false;  // answers as a base with nothing in it (after the searches, if any)

private:
    std::optional<ContaEncontrada> conta(const std::function<bool(const ContaFalsa&)>& condicao);
    class Consulta;
    std::unique_ptr<RowSource> m_consulta;
};

// A line of `largura` blanks with each text placed at its 1-based position.
std::string linha(std::size_t largura, std::initializer_list<std::pair<int, std::string>> campos);

// Writes the lines to a new file in the test's temporary folder, each followed by `quebra` (the
// last one too unless `quebraFinal` is false); returns its path.
std::string arquivo(const std::string& nome, const std::vector<std::string>& linhas,
                    const std::string& quebra = "\r\n", bool quebraFinal = true);

// A file name made of the running test's name.
std::string nomeDoTeste(const std::string& extensao = ".ret");
// The value of a column of the n-th item (from 0).
Valor valor(TF_ArquivoRetornoDetalhe& contexto, std::size_t item, std::string_view coluna);
// Runs a reader export over the file with the lookups given.
void importa(std::string_view exportacao, TF_ArquivoRetornoDetalhe& contexto, ConsultasRetorno& consultas);

}  // namespace quelvora::teste
