// The return readers' lookups over a connection of the session (the main connection when a host
// imports a return): each statement is prepared the first time an import needs it and run again for
// every later line; the title-and-account query is a row source the item completion reads.
#pragma once

#include <QSqlDatabase>

#include <memory>
#include <optional>

#include "quelvora/retorno.hpp"
#include "session/instrucao_preparada.hpp"

namespace quelvora::sessao {

// How an account's returns come: its reader, the return file's prefix and extension, its number
// and bank.
struct RetornoDaConta {
    std::string rotina, prefixo, extensao, numeroConta;
    std::int64_t banco = 0;
};
[[nodiscard]] std::optional<RetornoDaConta> retornoDaConta(const QSqlDatabase& db, std::int64_t conta);
// The return file's prefix and extension a bank registers (none when the bank is not registered).
[[nodiscard]] std::optional<std::pair<std::string, std::string>> retornoDoBanco(const QSqlDatabase& db,
                                                                               std::int64_t banco);

class ConsultasRetornoSql final : public ConsultasRetorno {
public:
    // `preparaACadaLinha`: prepare every statement anew for each run, as the ERP's screens did.
    explicit ConsultasRetornoSql(QSqlDatabase db, bool preparaACadaLinha = false);
    ~ConsultasRetornoSql() override;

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
    std::string descricaoInstrucao(std::int64_t codigo) override;
    int ocorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco) override;
    std::optional<RotinaConta> rotinaRetornoConta(std::int64_t numeroConta, std::int64_t banco) override;
    std::int64_t proximoSequencial(std::string_view sequencia) override;
    RowSource& qryLocalizaTitulo() override;

    // Whether title lookups may read whole key ranges at once (on by default; they do only inside
    // the import's own read transaction). Off, every line asks its own statements.
    void leFaixasDeTitulos(bool sim) { m_faixas = sim; }

    // -- implementation details below --
    struct Instrucoes;

private:
    [[nodiscard]] InstrucaoPreparada& instrucao(std::optional<InstrucaoPreparada>& i, const Sql& sql);
    std::optional<ContaEncontrada> conta(std::optional<InstrucaoPreparada>& i, const Sql& sql,
                                         std::int64_t banco, std::string_view parametro,
                                         std::string_view valor);

    [[nodiscard]] bool leFaixas() const;

    QSqlDatabase m_db;
    bool m_preparaACadaLinha;
    bool m_faixas = true;
    std::unique_ptr<Instrucoes> m_i;
};

}  // namespace quelvora::sessao
