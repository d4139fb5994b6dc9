// The return readers' lookups on the ERP database.
#include "session/consultas_retorno.hpp"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <map>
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

// Lookups by title key read, in a large file, the titles of a whole key range at once: the lines
// of a return usually name titles created one after the other. A range's rows are those the
// one-title statement gives for each of its titles (the same columns and joins, the key compared
// with a range instead of one value), read in the same read transaction; a key without a title in
// its range is asked one by one as before. Ranges stop being read when they serve too few lines.
constexpr std::int64_t kTamanhoFaixa = 256;
constexpr std::size_t kFaixasGuardadas = 16;

// The rows of one range, compactly: each row's cells as (start, size) in one text.
class Faixa {
public:
    void acrescenta(const InstrucaoPreparada& q) {
        const std::int64_t chave = q.inteiro(0);
        if (!m_chaves.empty() && m_chaves.back() == chave) return;  // the first row of a title, as one by one
        m_chaves.push_back(chave);
        for (int c = 0; c < q.colunas(); ++c) {
            if (const auto t = q.vista(c)) {
                m_celulas.emplace_back(static_cast<std::uint32_t>(m_texto.size()), static_cast<std::uint32_t>(t->size()));
                m_texto += *t;
            } else {
                m_celulas.emplace_back(0, kNulo);
            }
        }
        m_colunas = q.colunas();
    }
    // The row of a title, as an index; -1 when the range has none.
    [[nodiscard]] long linha(std::int64_t chave) const {
        const auto it = std::lower_bound(m_chaves.begin(), m_chaves.end(), chave);
        return it != m_chaves.end() && *it == chave ? static_cast<long>(it - m_chaves.begin()) : -1;
    }
    [[nodiscard]] bool nulo(long linha, int coluna) const { return celula(linha, coluna).second == kNulo; }
    [[nodiscard]] std::string_view texto(long linha, int coluna) const {
        const auto [de, tamanho] = celula(linha, coluna);
        return tamanho == kNulo ? std::string_view() : std::string_view(m_texto).substr(de, tamanho);
    }
    [[nodiscard]] std::int64_t inteiro(long linha, int coluna) const {
        std::int64_t n = 0;
        const std::string_view t = texto(linha, coluna);
        std::from_chars(t.data(), t.data() + t.size(), n);
        return n;
    }

private:
    static constexpr std::uint32_t kNulo = 0xFFFFFFFFu;
    [[nodiscard]] std::pair<std::uint32_t, std::uint32_t> celula(long linha, int coluna) const {
        return m_celulas[static_cast<std::size_t>(linha) * static_cast<std::size_t>(m_colunas) +
                         static_cast<std::size_t>(coluna)];
    }
    std::vector<std::int64_t> m_chaves;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_celulas;
    std::string m_texto;
    int m_colunas = 0;
};

// The last ranges read by one statement, under the statement's other parameters and the range's
// number; and whether reading ranges still pays.
class Faixas {
public:
    // The range holding `chave` under `outros`, read by `le` when missing; null when ranges are not
    // read (any more).
    template <class Le>
    const Faixa* faixa(const std::string& outros, std::int64_t chave, Le&& le) {
        if (!m_ligadas || chave <= 0) return nullptr;
        const std::int64_t numero = chave / kTamanhoFaixa;
        ++m_usos;
        for (Guardada& g : m_guardadas)
            if (g.numero == numero && g.outros == outros) {
                g.uso = m_usos;
                return &g.faixa;
            }
        // Reading ranges pays when each one serves many lines; a file of scattered keys goes back
        // to one statement per line.
        if (m_lidas >= 8 && m_usos < m_lidas * 16) {
            m_ligadas = false;
            m_guardadas.clear();
            return nullptr;
        }
        ++m_lidas;
        Guardada* g = nullptr;
        if (m_guardadas.size() < kFaixasGuardadas) {
            g = &m_guardadas.emplace_back();
        } else {
            g = &*std::min_element(m_guardadas.begin(), m_guardadas.end(),
                                   [](const Guardada& a, const Guardada& b) { return a.uso < b.uso; });
            *g = Guardada{};
        }
        g->numero = numero;
        g->outros = outros;
        g->uso = m_usos;
        le(numero * kTamanhoFaixa, numero * kTamanhoFaixa + kTamanhoFaixa - 1, g->faixa);
        return &g->faixa;
    }
    void desliga() { m_ligadas = false; }
    [[nodiscard]] bool ligadas() const { return m_ligadas; }

private:
    struct Guardada {
        std::int64_t numero = -1;
        std::string outros;
        long uso = 0;
        Faixa faixa;
    };
    std::vector<Guardada> m_guardadas;
    bool m_ligadas = true;
    long m_usos = 0, m_lidas = 0;
};

// The title-and-account query as a row source: the first row of each run, as text; from the range
// of its title when ranges are read.
class ConsultaTitulo final : public RowSource {
public:
    ConsultaTitulo(InstrucaoPreparada& i, InstrucaoPreparada* faixa) : m_i(i), m_consultaFaixa(faixa) {
        if (m_consultaFaixa == nullptr) m_faixas.desliga();
    }

    std::string_view name() const override { return "qryLocalizaTitulo"; }
    void close() override {
        m_linha = false;
        m_faixa = nullptr;
    }
    void setParam(std::string_view nome, std::string_view valor) override {
        if (valor.empty())
            m_i.paramNulo(nome);
        else
            m_i.param(nome, valor);
        for (std::size_t p = 0; p < std::size(kParametros); ++p)
            if (mesmoNome(nome, kParametros[p])) {
                m_valores[p].assign(valor);
                m_nulos[p] = valor.empty();
            }
    }
    void open() override {
        m_faixa = nullptr;
        if (!m_faixas.ligadas()) {
            m_linha = m_i.primeira();
            return;
        }
        std::int64_t titulo = 0;
        const std::string& t = m_valores[0];
        if (!m_nulos[0]) std::from_chars(t.data(), t.data() + t.size(), titulo);
        std::string& outros = m_outros;
        outros.clear();
        for (std::size_t p = 1; p < std::size(kParametros); ++p)
            (outros += m_nulos[p] ? std::string_view("\x01") : std::string_view(m_valores[p])) += '\x02';
        const Faixa* f = m_faixas.faixa(outros, titulo, [this](std::int64_t de, std::int64_t ate, Faixa& faixa) {
            for (std::size_t p = 1; p < std::size(kParametros); ++p)
                if (m_nulos[p])
                    m_consultaFaixa->paramNulo(kParametros[p]);
                else
                    m_consultaFaixa->param(kParametros[p], m_valores[p]);
            m_consultaFaixa->param("DE", de);
            m_consultaFaixa->param("ATE", ate);
            m_consultaFaixa->cadaLinha([&] { faixa.acrescenta(*m_consultaFaixa); });
        });
        if (f != nullptr) {
            m_linhaFaixa = f->linha(titulo);
            if (m_linhaFaixa >= 0) {
                m_faixa = f;
                m_linha = true;
                return;
            }
        }
        m_linha = m_i.primeira();
    }
    bool first() override { return m_linha; }
    bool next() override { return false; }
    int columnCount() const override { return nomes().colunas(); }
    std::string_view columnName(int i) const override { return nomes().nomeColuna(i); }
    int columnIndex(std::string_view nome) const override {
        for (int c = 0; c < nomes().colunas(); ++c)
            if (mesmoNome(nomes().nomeColuna(c), nome)) return c;
        return -1;
    }
    std::string_view value(int i) const override {
        if (!m_linha) return {};
        return m_faixa != nullptr ? m_faixa->texto(m_linhaFaixa, i) : std::string_view(m_i.texto(i));
    }
    bool isNull(int i) const override {
        if (!m_linha) return true;
        return m_faixa != nullptr ? m_faixa->nulo(m_linhaFaixa, i) : m_i.nulo(i);
    }

private:
    // The columns' names: both statements have the same columns, and only one may have run yet.
    const InstrucaoPreparada& nomes() const {
        return m_i.colunas() > 0 || m_consultaFaixa == nullptr ? m_i : *m_consultaFaixa;
    }
    static bool mesmoNome(std::string_view a, std::string_view b) {
        return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
    }
    // The title first, then what the rows also depend on.
    static constexpr std::string_view kParametros[] = {"sequencial_titulo_receber", "sequencial_conta_corrente",
                                                       "SEQUENCIAL_CONTA_ORIGINAL", "CARTEIRA_BANCO"};

    InstrucaoPreparada& m_i;
    InstrucaoPreparada* m_consultaFaixa;
    std::string m_valores[std::size(kParametros)];
    bool m_nulos[std::size(kParametros)] = {true, true, true, true};
    std::string m_outros;  // the other parameters' values, as the ranges are kept under them
    Faixas m_faixas;
    const Faixa* m_faixa = nullptr;
    long m_linhaFaixa = -1;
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
        if (m_db == nullptr) return;
        m_fixa = true;
        if (sqlite3_get_autocommit(m_db) == 0) {  // already inside the caller's transaction
            m_db = nullptr;
            return;
        }
        if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw ErroBanco(sqlite3_errmsg(m_db));
    }
    // True when the import reads inside a transaction (its own or its caller's) of the embedded
    // database: what it reads cannot change under it.
    [[nodiscard]] bool fixa() const { return m_fixa; }
    ~Leitura() {
        if (m_db != nullptr && sqlite3_get_autocommit(m_db) == 0)
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;

private:
    sqlite3* m_db = nullptr;
    bool m_fixa = false;
};

struct ConsultasRetornoSql::Instrucoes {
    std::optional<InstrucaoPreparada> validaPrefixo, nomeArquivo, tituloChave, tituloNumero, tituloImpresso,
        tituloIdentificador, contaChave, contaNumero, contaIdentNumero, contaIdentTexto, contaLiquidacao,
        contaNumeroDigito, contaCedente, troca, descricao, liquida, rotina, localizaTitulo, tituloFaixa,
        localizaFaixa;
    Faixas faixasTitulo;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> liquidacoes;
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

bool ConsultasRetornoSql::leFaixas() const {
    return !m_preparaACadaLinha && m_faixas && m_i->leitura->fixa();
}

std::optional<TituloEncontrado> ConsultasRetornoSql::tituloPorChave(std::int64_t chave) {
    if (leFaixas()) {
        const Faixa* f = m_i->faixasTitulo.faixa({}, chave, [this](std::int64_t de, std::int64_t ate, Faixa& faixa) {
            InstrucaoPreparada& q = instrucao(m_i->tituloFaixa, sql::kTitulosPorFaixa);
            q.param("DE", de);
            q.param("ATE", ate);
            q.cadaLinha([&] { faixa.acrescenta(q); });
        });
        if (f != nullptr) {
            const long l = f->linha(chave);
            if (l < 0) return std::nullopt;  // the range holds every title of its keys
            return TituloEncontrado{f->inteiro(l, 0), f->inteiro(l, 1), f->inteiro(l, 2), f->inteiro(l, 3),
                                    f->inteiro(l, 4)};
        }
    }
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
    // The embedded database's rules depend on the account and the wallet only (not on the title):
    // inside the import's transaction each pair is asked once.
    const bool guarda = leFaixas();
    const auto chave = std::make_pair(original, carteira);
    if (guarda)
        if (const auto it = m_i->liquidacoes.find(chave); it != m_i->liquidacoes.end()) return it->second;
    InstrucaoPreparada& q = instrucao(m_i->contaLiquidacao, sql::kContaLiquidacao);
    q.param("SEQUENCIAL_CONTA_ORIGINAL", original);
    q.param("SEQUENCIAL_TITULO_RECEBER", titulo);
    if (carteira == 0)
        q.paramNulo("CARTEIRA_BANCO");
    else
        q.param("CARTEIRA_BANCO", carteira);
    const std::int64_t r = q.primeira() ? q.inteiro(0) : 0;
    if (guarda) m_i->liquidacoes.emplace(chave, r);
    return r;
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
        m_i->consultaTitulo = std::make_unique<ConsultaTitulo>(
            instrucao(m_i->localizaTitulo, sql::kQryLocalizaTitulo),
            leFaixas() ? &instrucao(m_i->localizaFaixa, sql::kFaixaLocalizaTitulo) : nullptr);
    return *m_i->consultaTitulo;
}

std::optional<RetornoDaConta> retornoDaConta(const QSqlDatabase& db, std::int64_t conta) {
    InstrucaoPreparada q(db, sql::kRetornoDaConta);
    q.param("CONTA", conta);
    if (!q.primeira()) return std::nullopt;
    return RetornoDaConta{q.texto(0), q.texto(1), q.texto(2), q.texto(3), q.inteiro(4)};
}

std::optional<std::pair<std::string, std::string>> retornoDoBanco(const QSqlDatabase& db, std::int64_t banco) {
    InstrucaoPreparada q(db, sql::kRetornoDoBanco);
    q.param("BANCO", banco);
    if (!q.primeira()) return std::nullopt;
    return std::pair{q.texto(0), q.texto(1)};
}

}  // namespace quelvora::sessao
