// The return readers' lookups on the ERP database.
#include "session/consultas_retorno.hpp"

#include <vector>

#include "session/consulta.hpp"
#include "session/rotinas_sessao.hpp"
#include "session/sql_retorno.hpp"

namespace quelvora::sessao {
namespace {

QVariant texto(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QVariant numero(std::int64_t n) { return static_cast<qlonglong>(n); }
// A number a file gave, as the digits the statements compare (no leading zeros).
QVariant digitos(std::int64_t n) { return QString::number(static_cast<qlonglong>(n)); }

std::int64_t inteiro(const QVariant& v) { return v.isNull() ? 0 : static_cast<std::int64_t>(v.toLongLong()); }

// The title-and-account query as a row source: the first row of each run, as text.
class ConsultaTitulo final : public RowSource {
public:
    explicit ConsultaTitulo(InstrucaoPreparada& i) : m_i(i) {}

    std::string_view name() const override { return "qryLocalizaTitulo"; }
    void close() override { m_linha = false; }
    void setParam(std::string_view nome, std::string_view valor) override {
        m_i.param(nome, valor.empty() ? QVariant() : texto(valor));
    }
    void open() override {
        m_linha = m_i.primeira();
        if (m_colunas.empty())
            for (int c = 0; c < m_i.colunas(); ++c) m_colunas.push_back(m_i.nomeColuna(c).toUpper().toStdString());
        m_valores.assign(m_colunas.size(), {});
        m_nulos.assign(m_colunas.size(), 1);
        if (!m_linha) return;
        for (std::size_t c = 0; c < m_colunas.size(); ++c) {
            const QVariant v = m_i.campo(static_cast<int>(c));
            m_nulos[c] = v.isNull() ? 1 : 0;
            m_valores[c] = textoDe(v);
        }
    }
    bool first() override { return m_linha; }
    bool next() override { return false; }
    int columnCount() const override { return static_cast<int>(m_colunas.size()); }
    std::string_view columnName(int i) const override { return m_colunas[static_cast<std::size_t>(i)]; }
    int columnIndex(std::string_view nome) const override {
        const QString n = texto(nome).toString().toUpper();
        for (std::size_t c = 0; c < m_colunas.size(); ++c)
            if (n == QString::fromStdString(m_colunas[c])) return static_cast<int>(c);
        return -1;
    }
    std::string_view value(int i) const override { return m_valores[static_cast<std::size_t>(i)]; }
    bool isNull(int i) const override { return m_nulos[static_cast<std::size_t>(i)] != 0; }

private:
    InstrucaoPreparada& m_i;
    bool m_linha = false;
    std::vector<std::string> m_colunas, m_valores;
    std::vector<char> m_nulos;
};

}  // namespace

struct ConsultasRetornoSql::Instrucoes {
    std::optional<InstrucaoPreparada> validaPrefixo, nomeArquivo, tituloChave, tituloNumero, tituloImpresso,
        tituloIdentificador, contaChave, contaNumero, contaIdentNumero, contaIdentTexto, contaLiquidacao,
        contaNumeroDigito, contaCedente, troca, descricao, liquida, rotina, localizaTitulo;
    std::unique_ptr<ConsultaTitulo> consultaTitulo;
};

ConsultasRetornoSql::ConsultasRetornoSql(QSqlDatabase db, bool preparaACadaLinha)
    : m_db(std::move(db)), m_preparaACadaLinha(preparaACadaLinha), m_i(std::make_unique<Instrucoes>()) {
    if (!m_db.isOpen()) throw Erro("A rotina de retorno precisa da conexão com o banco de dados (DBSyncXE).");
}

ConsultasRetornoSql::~ConsultasRetornoSql() = default;

InstrucaoPreparada& ConsultasRetornoSql::instrucao(std::optional<InstrucaoPreparada>& i, const Sql& sql) {
    if (!i) i.emplace(m_db, sql, m_preparaACadaLinha);
    return *i;
}

std::optional<int> ConsultasRetornoSql::validaPrefixoExtensaoConta(std::int64_t conta) {
    InstrucaoPreparada& q = instrucao(m_i->validaPrefixo, sql::kValidaPrefixoExtensao);
    q.param("CONTA", numero(conta));
    if (!q.primeira()) return std::nullopt;
    return static_cast<int>(inteiro(q.campo(0)));
}

bool ConsultasRetornoSql::nomeArquivoCadastrado(std::string_view arquivo, std::string_view extensao,
                                                std::int64_t banco, std::int64_t conta) {
    InstrucaoPreparada& q = instrucao(m_i->nomeArquivo, sql::kNomeArquivoRetorno);
    q.param("ARQUIVO", texto(arquivo));
    q.param("EXTENSAO", extensao.empty() ? QVariant() : texto(extensao));
    q.param("BANCO", numero(banco));
    q.param("CONTA", numero(conta));
    return q.primeira();
}

std::optional<TituloEncontrado> ConsultasRetornoSql::tituloPorChave(std::int64_t chave) {
    InstrucaoPreparada& q = instrucao(m_i->tituloChave, sql::kTituloPorChave);
    q.param("CHAVE", numero(chave));
    if (!q.primeira()) return std::nullopt;
    return TituloEncontrado{inteiro(q.campo(0)), inteiro(q.campo(1)), inteiro(q.campo(2)), inteiro(q.campo(3)),
                            inteiro(q.campo(4))};
}

std::int64_t ConsultasRetornoSql::tituloPorNumeroBanco(std::string_view digitosNumero, std::int64_t banco,
                                                       std::int64_t conta) {
    InstrucaoPreparada& q = instrucao(m_i->tituloNumero, sql::kTituloPorNumeroBanco);
    q.param("DIGITOS", texto(digitosNumero));
    q.param("BANCO", numero(banco));
    q.param("CONTA", numero(conta));
    return q.primeira() ? inteiro(q.campo(0)) : 0;
}

std::int64_t ConsultasRetornoSql::tituloPorNumeroImpresso(std::string_view nossoNumero, std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->tituloImpresso, sql::kTituloPorNumeroImpresso);
    q.param("NOSSO_NUMERO", texto(nossoNumero));
    q.param("BANCO", numero(banco));
    return q.primeira() ? inteiro(q.campo(0)) : 0;
}

std::int64_t ConsultasRetornoSql::tituloPorIdentificador(std::int64_t identificador) {
    InstrucaoPreparada& q = instrucao(m_i->tituloIdentificador, sql::kTituloPorIdentificador);
    q.param("IDENTIFICADOR", digitos(identificador));
    return q.primeira() ? inteiro(q.campo(0)) : 0;
}

std::optional<ContaEncontrada> ConsultasRetornoSql::conta(std::optional<InstrucaoPreparada>& i, const Sql& sql,
                                                          std::int64_t banco, std::string_view parametro,
                                                          const QVariant& valor) {
    InstrucaoPreparada& q = instrucao(i, sql);
    q.param("BANCO", numero(banco));
    q.param(parametro, valor);
    if (!q.primeira()) return std::nullopt;
    return ContaEncontrada{inteiro(q.campo(0)), inteiro(q.campo(1)), static_cast<int>(inteiro(q.campo(2)))};
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorChave(std::int64_t chave) {
    return conta(m_i->contaChave, sql::kContaPorChave, 0, "CONTA", numero(chave));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorNumero(std::int64_t banco, std::int64_t n) {
    return conta(m_i->contaNumero, sql::kContaPorNumero, banco, "NUMERO", digitos(n));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorIdentificacaoNumero(std::int64_t banco,
                                                                                std::int64_t identificacao) {
    return conta(m_i->contaIdentNumero, sql::kContaPorIdentificacaoNumero, banco, "NUMERO", digitos(identificacao));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorIdentificacaoTexto(std::int64_t banco,
                                                                               std::string_view identificacao) {
    return conta(m_i->contaIdentTexto, sql::kContaPorIdentificacaoTexto, banco, "TEXTO", texto(identificacao));
}

std::int64_t ConsultasRetornoSql::contaLiquidacao(std::int64_t original, std::int64_t titulo, std::int64_t carteira) {
    InstrucaoPreparada& q = instrucao(m_i->contaLiquidacao, sql::kContaCorrenteRetorno);
    q.param("SEQUENCIAL_CONTA_ORIGINAL", numero(original));
    q.param("SEQUENCIAL_TITULO_RECEBER", numero(titulo));
    q.param("CARTEIRA_BANCO", carteira == 0 ? QVariant() : numero(carteira));
    return q.primeira() ? inteiro(q.campo(0)) : 0;
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorNumeroDigito(std::int64_t banco, std::int64_t n) {
    return conta(m_i->contaNumeroDigito, sql::kContaPorNumeroDigito, banco, "NUMERO", digitos(n));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorCodigoCedente(std::int64_t banco, std::int64_t n) {
    return conta(m_i->contaCedente, sql::kContaPorCodigoCedente, banco, "NUMERO", digitos(n));
}

std::int64_t ConsultasRetornoSql::trocaInstrucaoRetorno(std::int64_t ocorrencia, std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->troca, sql::kTrocaInstrucaoRetorno);
    q.param("BANCO", numero(banco));
    q.param("OCORRENCIA", numero(ocorrencia));
    return q.primeira() ? inteiro(q.campo(0)) : 0;
}

std::string ConsultasRetornoSql::descricaoInstrucao(std::int64_t codigo) {
    InstrucaoPreparada& q = instrucao(m_i->descricao, sql::kDescricaoInstrucao);
    q.param("CODIGO", numero(codigo));
    return q.primeira() ? q.campo(0).toString().toStdString() : std::string();
}

int ConsultasRetornoSql::ocorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->liquida, sql::kOcorrenciaLiquidaTitulo);
    q.param("BANCO", numero(banco));
    q.param("OCORRENCIA", numero(ocorrencia));
    return q.primeira() ? static_cast<int>(inteiro(q.campo(0))) : 0;
}

std::optional<RotinaConta> ConsultasRetornoSql::rotinaRetornoConta(std::int64_t numeroConta, std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->rotina, sql::kRotinaRetornoConta);
    q.param("BANCO", numero(banco));
    q.param("NUMERO", digitos(numeroConta));
    if (!q.primeira()) return std::nullopt;
    return RotinaConta{q.campo(0).toString().toStdString(), inteiro(q.campo(1))};
}

std::int64_t ConsultasRetornoSql::proximoSequencial(std::string_view sequencia) {
    return static_cast<std::int64_t>(ProximoSequencial(m_db, sequencia));
}

RowSource& ConsultasRetornoSql::qryLocalizaTitulo() {
    if (!m_i->consultaTitulo)
        m_i->consultaTitulo = std::make_unique<ConsultaTitulo>(instrucao(m_i->localizaTitulo, sql::kQryLocalizaTitulo));
    return *m_i->consultaTitulo;
}

std::optional<RetornoDaConta> retornoDaConta(const QSqlDatabase& db, std::int64_t conta) {
    InstrucaoPreparada q(db, sql::kRetornoDaConta);
    q.param("CONTA", numero(conta));
    if (!q.primeira()) return std::nullopt;
    return RetornoDaConta{q.campo(0).toString().toStdString(), q.campo(1).toString().toStdString(),
                          q.campo(2).toString().toStdString(), q.campo(3).toString().toStdString(),
                          inteiro(q.campo(4))};
}

}  // namespace quelvora::sessao
