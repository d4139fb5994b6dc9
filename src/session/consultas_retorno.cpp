// The return readers' lookups on the ERP database.
#include "session/consultas_retorno.hpp"

#include <strings.h>

#include <vector>

#include <sqlite3.h>

#include "erp/esquema.hpp"
#include "session/consulta.hpp"
#include "session/erro_banco.hpp"
#include "session/rotinas_sessao.hpp"
#include "session/sql_retorno.hpp"

namespace quelvora::sessao {
namespace {

// A number a file gave, as the digits the statements compare (no leading zeros).
std::string digitos(std::int64_t n) {
    return std::to_string(n);
}

// The title-and-account query as a row source: the first row of each run, as text.
class ConsultaTitulo final : public RowSource {
public:
    explicit ConsultaTitulo(InstrucaoPreparada& i) : m_i(i) {}

    std::string_view name() const override { return "qryLocalizaTitulo"; }
    void close() override { m_linha = false; }
    void setParam(std::string_view nome, std::string_view valor) override {
        if (valor.empty())
            m_i.paramNulo(nome);
        else
            m_i.param(nome, valor);
    }
    void open() override { m_linha = m_i.primeira(); }
    bool first() override { return m_linha; }
    bool next() override { return false; }
    int columnCount() const override { return m_i.colunas(); }
    std::string_view columnName(int i) const override { return m_i.nomeColuna(i); }
    int columnIndex(std::string_view nome) const override {
        for (int c = 0; c < m_i.colunas(); ++c) {
            const std::string& n = m_i.nomeColuna(c);
            if (n.size() == nome.size() && ::strncasecmp(n.data(), nome.data(), nome.size()) == 0) return c;
        }
        return -1;
    }
    std::string_view value(int i) const override {
        return m_linha ? std::string_view(m_i.texto(i)) : std::string_view();
    }
    bool isNull(int i) const override { return !m_linha || m_i.nulo(i); }

private:
    InstrucaoPreparada& m_i;
    bool m_linha = false;
};

}  // namespace

// On the embedded database the import reads in one transaction: the lines see one state of the
// data, and SQLite does not take and release its file locks for every statement.
class Leitura {
public:
    explicit Leitura(const QSqlDatabase& db) {
        if (dialetoDe(db) != Dialeto::Sqlite) return;
        m_db = erp::handle(db);
        if (m_db == nullptr || sqlite3_get_autocommit(m_db) == 0) {
            m_db = nullptr;
            return;
        }
        if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErroBanco(sqlite3_errmsg(m_db));
    }
    ~Leitura() {
        if (m_db != nullptr && sqlite3_get_autocommit(m_db) == 0)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;

private:
    sqlite3* m_db = nullptr;
};

struct ConsultasRetornoSql::Instrucoes {
    std::optional<InstrucaoPreparada> validaPrefixo, nomeArquivo, tituloChave, tituloNumero, tituloImpresso,
        tituloIdentificador, contaChave, contaNumero, contaIdentNumero, contaIdentTexto, contaLiquidacao,
        contaNumeroDigito, contaCedente, troca, descricao, liquida, rotina, localizaTitulo;
    std::unique_ptr<ConsultaTitulo> consultaTitulo;
    std::unique_ptr<Leitura> leitura;
};

ConsultasRetornoSql::ConsultasRetornoSql(QSqlDatabase db, bool preparaACadaLinha)
    : m_db(std::move(db)), m_preparaACadaLinha(preparaACadaLinha), m_i(std::make_unique<Instrucoes>()) {
    if (!m_db.isOpen()) throw Erro("A rotina de retorno precisa da conexão com o banco de dados (DBSyncXE).");
    m_i->leitura = std::make_unique<Leitura>(m_db);
}

ConsultasRetornoSql::~ConsultasRetornoSql() = default;

InstrucaoPreparada& ConsultasRetornoSql::instrucao(std::optional<InstrucaoPreparada>& i, const Sql& sql) {
    if (!i) i.emplace(m_db, sql, m_preparaACadaLinha);
    return *i;
}

std::optional<int> ConsultasRetornoSql::validaPrefixoExtensaoConta(std::int64_t conta) {
    InstrucaoPreparada& q = instrucao(m_i->validaPrefixo, sql::kValidaPrefixoExtensao);
    q.param("CONTA", conta);
    if (!q.primeira()) return std::nullopt;
    return static_cast<int>(q.inteiro(0));
}

bool ConsultasRetornoSql::nomeArquivoCadastrado(std::string_view arquivo, std::string_view extensao,
                                                std::int64_t banco, std::int64_t conta) {
    InstrucaoPreparada& q = instrucao(m_i->nomeArquivo, sql::kNomeArquivoRetorno);
    q.param("ARQUIVO", arquivo);
    if (extensao.empty())
        q.paramNulo("EXTENSAO");
    else
        q.param("EXTENSAO", extensao);
    q.param("BANCO", banco);
    q.param("CONTA", conta);
    return q.primeira();
}

std::optional<TituloEncontrado> ConsultasRetornoSql::tituloPorChave(std::int64_t chave) {
    InstrucaoPreparada& q = instrucao(m_i->tituloChave, sql::kTituloPorChave);
    q.param("CHAVE", chave);
    if (!q.primeira()) return std::nullopt;
    return TituloEncontrado{q.inteiro(0), q.inteiro(1), q.inteiro(2), q.inteiro(3), q.inteiro(4)};
}

std::int64_t ConsultasRetornoSql::tituloPorNumeroBanco(std::string_view digitosNumero, std::int64_t banco,
                                                       std::int64_t conta) {
    InstrucaoPreparada& q = instrucao(m_i->tituloNumero, sql::kTituloPorNumeroBanco);
    q.param("DIGITOS", digitosNumero);
    q.param("BANCO", banco);
    q.param("CONTA", conta);
    if (!q.primeira()) return 0;
    return q.inteiro(1) > 1 ? kVariosTitulos : q.inteiro(0);
}

std::int64_t ConsultasRetornoSql::tituloPorNumeroImpresso(std::string_view nossoNumero, std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->tituloImpresso, sql::kTituloPorNumeroImpresso);
    q.param("NOSSO_NUMERO", nossoNumero);
    q.param("BANCO", banco);
    if (!q.primeira()) return 0;
    return q.inteiro(1) > 1 ? kVariosTitulos : q.inteiro(0);
}

std::int64_t ConsultasRetornoSql::tituloPorIdentificador(std::int64_t identificador) {
    InstrucaoPreparada& q = instrucao(m_i->tituloIdentificador, sql::kTituloPorIdentificador);
    q.param("IDENTIFICADOR", digitos(identificador));
    return q.primeira() ? q.inteiro(0) : 0;
}

std::optional<ContaEncontrada> ConsultasRetornoSql::conta(std::optional<InstrucaoPreparada>& i,
                                                          const Sql& sql, std::int64_t banco,
                                                          std::string_view parametro,
                                                          std::string_view valor) {
    InstrucaoPreparada& q = instrucao(i, sql);
    q.param("BANCO", banco);
    q.param(parametro, valor);
    if (!q.primeira()) return std::nullopt;
    return ContaEncontrada{q.inteiro(0), q.inteiro(1), static_cast<int>(q.inteiro(2))};
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorChave(std::int64_t chave) {
    return conta(m_i->contaChave, sql::kContaPorChave, 0, "CONTA", digitos(chave));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorNumero(std::int64_t banco, std::int64_t n) {
    return conta(m_i->contaNumero, sql::kContaPorNumero, banco, "NUMERO", digitos(n));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorIdentificacaoNumero(std::int64_t banco,
                                                                                std::int64_t identificacao) {
    return conta(m_i->contaIdentNumero, sql::kContaPorIdentificacaoNumero, banco, "NUMERO",
                 digitos(identificacao));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorIdentificacaoTexto(
    std::int64_t banco, std::string_view identificacao) {
    return conta(m_i->contaIdentTexto, sql::kContaPorIdentificacaoTexto, banco, "TEXTO", identificacao);
}

std::int64_t ConsultasRetornoSql::contaLiquidacao(std::int64_t original, std::int64_t titulo,
                                                  std::int64_t carteira) {
    InstrucaoPreparada& q = instrucao(m_i->contaLiquidacao, sql::kContaLiquidacao);
    q.param("SEQUENCIAL_CONTA_ORIGINAL", original);
    q.param("SEQUENCIAL_TITULO_RECEBER", titulo);
    if (carteira == 0)
        q.paramNulo("CARTEIRA_BANCO");
    else
        q.param("CARTEIRA_BANCO", carteira);
    return q.primeira() ? q.inteiro(0) : 0;
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorNumeroDigito(std::int64_t banco, std::int64_t n) {
    return conta(m_i->contaNumeroDigito, sql::kContaPorNumeroDigito, banco, "NUMERO", digitos(n));
}

std::optional<ContaEncontrada> ConsultasRetornoSql::contaPorCodigoCedente(std::int64_t banco,
                                                                          std::int64_t n) {
    return conta(m_i->contaCedente, sql::kContaPorCodigoCedente, banco, "NUMERO", digitos(n));
}

std::int64_t ConsultasRetornoSql::trocaInstrucaoRetorno(std::int64_t ocorrencia, std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->troca, sql::kTrocaInstrucaoRetorno);
    q.param("BANCO", banco);
    q.param("OCORRENCIA", ocorrencia);
    return q.primeira() ? q.inteiro(0) : 0;
}

std::string ConsultasRetornoSql::descricaoInstrucao(std::int64_t codigo) {
    InstrucaoPreparada& q = instrucao(m_i->descricao, sql::kDescricaoInstrucao);
    q.param("CODIGO", codigo);
    return q.primeira() ? q.texto(0) : std::string();
}

int ConsultasRetornoSql::ocorrenciaLiquidaTitulo(std::int64_t ocorrencia, std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->liquida, sql::kOcorrenciaLiquidaTitulo);
    q.param("BANCO", banco);
    q.param("OCORRENCIA", ocorrencia);
    return q.primeira() ? static_cast<int>(q.inteiro(0)) : 0;
}

std::optional<RotinaConta> ConsultasRetornoSql::rotinaRetornoConta(std::int64_t numeroConta,
                                                                   std::int64_t banco) {
    InstrucaoPreparada& q = instrucao(m_i->rotina, sql::kRotinaRetornoConta);
    q.param("BANCO", banco);
    q.param("NUMERO", digitos(numeroConta));
    if (!q.primeira()) return std::nullopt;
    return RotinaConta{q.texto(0), q.inteiro(1)};
}

std::int64_t ConsultasRetornoSql::proximoSequencial(std::string_view sequencia) {
    return static_cast<std::int64_t>(ProximoSequencial(m_db, sequencia));
}

RowSource& ConsultasRetornoSql::qryLocalizaTitulo() {
    if (!m_i->consultaTitulo)
        m_i->consultaTitulo =
            std::make_unique<ConsultaTitulo>(instrucao(m_i->localizaTitulo, sql::kQryLocalizaTitulo));
    return *m_i->consultaTitulo;
}

std::optional<RetornoDaConta> retornoDaConta(const QSqlDatabase& db, std::int64_t conta) {
    InstrucaoPreparada q(db, sql::kRetornoDaConta);
    q.param("CONTA", conta);
    if (!q.primeira()) return std::nullopt;
    return RetornoDaConta{q.texto(0), q.texto(1), q.texto(2), q.texto(3), q.inteiro(4)};
}

}  // namespace quelvora::sessao
