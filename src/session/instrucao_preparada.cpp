// Statements prepared once and run many times: SQLite's own prepared statement on the embedded
// database, Qt's driver elsewhere. Either way the first row is copied out (numbers and texts as
// text) and the statement is released at once, so no read stays open between two lines; the rows
// of a run over many rows (cadaLinha) are read in place on SQLite, while the caller copies them.
#include "session/instrucao_preparada.hpp"

#include <sqlite3.h>
#include <QSqlQuery>
#include <QSqlRecord>

#include <charconv>
#include <map>
#include <optional>

#include "erp/esquema.hpp"
#include "session/consulta.hpp"
#include "session/dialeto.hpp"
#include "session/erro_banco.hpp"

namespace quelvora::sessao {

struct Celula {
    bool nulo = true;
    std::int64_t inteiro = 0;
    std::string texto;
};

// A parameter's value: null, a whole number or a text.
struct ValorParametro {
    enum class Tipo : std::uint8_t { Nulo, Inteiro, Texto } tipo = Tipo::Nulo;
    std::int64_t inteiro = 0;
    std::string texto;

    [[nodiscard]] QVariant variant() const {
        if (tipo == Tipo::Inteiro) return QVariant(static_cast<qlonglong>(inteiro));
        if (tipo == Tipo::Texto) return QString::fromStdString(texto);
        return {};
    }
};

std::string maiusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

struct InstrucaoPreparada::Motor {
    QSqlDatabase db;
    InstrucaoSql instrucao;
    bool preparaSempre = false;
    std::vector<std::pair<std::string, ValorParametro>> parametros;  // upper-case name, value
    std::vector<std::string> nomes;
    std::vector<Celula> linha;
    bool aoVivo = false;  // inside cadaLinha on SQLite: the row is the statement's current one
    // The embedded database, with the index of each parameter of the statement.
    sqlite3* handle = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::pair<int, std::string>> indices;  // SQLite's index, upper-case name
    std::vector<std::pair<int, QByteArray>> fixos;      // SQLite's index, the fixed value's text
    // Oracle, through Qt.
    std::unique_ptr<QSqlQuery> query;

    ~Motor() { sqlite3_finalize(stmt); }

    ValorParametro& parametro(std::string_view nome);

    [[noreturn]] void falha() const { throw ErroBanco(sqlite3_errmsg(handle)); }

    void preparaSqlite() {
        sqlite3_finalize(stmt);
        stmt = nullptr;
        const QByteArray texto = instrucao.texto.toUtf8();
        if (sqlite3_prepare_v3(handle, texto.constData(), static_cast<int>(texto.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            falha();
        nomes.clear();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) nomes.emplace_back(sqlite3_column_name(stmt, c));
        fixos.clear();
        for (const auto& [nome, fixo] : instrucao.fixos)
            fixos.emplace_back(sqlite3_bind_parameter_index(stmt, (QLatin1Char(':') + nome).toUtf8().constData()),
                               fixo.toString().toUtf8());
        indices.clear();
        for (const QString& p : instrucao.parametros)
            indices.emplace_back(
                sqlite3_bind_parameter_index(stmt, (QLatin1Char(':') + p).toUtf8().constData()),
                p.toUpper().toStdString());
    }

    [[nodiscard]] const ValorParametro* valor(std::string_view nome) const {
        for (const auto& [n, v] : parametros)
            if (n == nome) return &v;
        return nullptr;
    }

    void ligaSqlite(int i, const ValorParametro* v) {
        if (i == 0) return;
        int r = SQLITE_OK;
        if (v == nullptr || v->tipo == ValorParametro::Tipo::Nulo)
            r = sqlite3_bind_null(stmt, i);
        else if (v->tipo == ValorParametro::Tipo::Inteiro)
            r = sqlite3_bind_int64(stmt, i, v->inteiro);
        else
            r = sqlite3_bind_text(stmt, i, v->texto.data(), static_cast<int>(v->texto.size()), SQLITE_STATIC);
        if (r != SQLITE_OK) falha();
    }

    void ligaTodosSqlite() {
        if (stmt == nullptr || preparaSempre) preparaSqlite();
        for (const auto& [indice, nome] : indices) ligaSqlite(indice, valor(nome));
        for (const auto& [indice, texto] : fixos)
            if (indice != 0 && sqlite3_bind_text(stmt, indice, texto.constData(), static_cast<int>(texto.size()),
                                                 SQLITE_STATIC) != SQLITE_OK)
                falha();
    }

    // One step; false at the end. On an error the statement is reset and the error thrown.
    bool passoSqlite(bool copia = true) {
        const int r = sqlite3_step(stmt);
        if (r != SQLITE_ROW && r != SQLITE_DONE) {
            sqlite3_reset(stmt);
            falha();
        }
        if (r == SQLITE_ROW && copia) copiaSqlite();
        return r == SQLITE_ROW;
    }

    void soltaSqlite() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    bool primeiraSqlite() {
        ligaTodosSqlite();
        const bool tem = passoSqlite();
        soltaSqlite();
        return tem;
    }

    // The rows are read where SQLite keeps them while `porLinha` runs (aoVivo): a caller that keeps
    // them copies each value once, into its own storage, not first into `linha`.
    void cadaLinhaSqlite(const std::function<void()>& porLinha) {
        ligaTodosSqlite();
        linha.assign(nomes.size(), {});
        aoVivo = true;
        try {
            while (passoSqlite(false)) porLinha();
        } catch (...) {
            aoVivo = false;
            soltaSqlite();
            throw;
        }
        aoVivo = false;
        soltaSqlite();
    }

    // A column of the row SQLite is on, null as nullopt; numbers are formatted into the cell's
    // text. The column is fetched once (each sqlite3_column_* call locks the connection).
    [[nodiscard]] std::optional<std::string_view> vistaSqlite(std::size_t c) {
        return vistaSqlite(c, sqlite3_column_value(stmt, static_cast<int>(c)));
    }
    [[nodiscard]] std::optional<std::string_view> vistaSqlite(std::size_t c, sqlite3_value* v) {
        std::string& destino = linha[c].texto;
        char b[32];
        switch (sqlite3_value_type(v)) {
            case SQLITE_NULL: return std::nullopt;
            case SQLITE_INTEGER:
                destino.assign(b, std::to_chars(b, b + sizeof b, sqlite3_value_int64(v)).ptr);
                return std::string_view(destino);
            case SQLITE_FLOAT:
                destino.assign(b, std::to_chars(b, b + sizeof b, sqlite3_value_double(v)).ptr);
                return std::string_view(destino);
            default: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
                return t ? std::string_view(t, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string_view();
            }
        }
    }

    // The row SQLite is on, copied out (numbers as text: SQLite's own conversion allocates for
    // every value).
    void copiaSqlite() {
        linha.resize(nomes.size());
        for (std::size_t c = 0; c < nomes.size(); ++c) {
            Celula& k = linha[c];
            sqlite3_value* v = sqlite3_column_value(stmt, static_cast<int>(c));
            k.nulo = sqlite3_value_type(v) == SQLITE_NULL;
            k.inteiro = k.nulo ? 0 : sqlite3_value_int64(v);
            const std::string_view t = vistaSqlite(c, v).value_or(std::string_view());
            if (t.data() != k.texto.data()) k.texto.assign(t.data(), t.size());
        }
    }

    bool primeiraQt(const std::function<void()>* porLinha = nullptr) {
        if (!query || preparaSempre) {
            query = std::make_unique<QSqlQuery>(db);
            query->setForwardOnly(true);
            if (!query->prepare(instrucao.texto)) throw ErroBanco::de(query->lastError());
        }
        for (const QString& p : instrucao.parametros) {
            const ValorParametro* v = valor(p.toUpper().toStdString());
            query->bindValue(QLatin1Char(':') + p, v == nullptr ? QVariant() : v->variant());
        }
        for (const auto& [nome, valor] : instrucao.fixos) query->bindValue(QLatin1Char(':') + nome, valor);
        if (!query->exec()) throw ErroBanco::de(query->lastError());
        const bool tem = query->next();
        if (nomes.empty()) {
            const QSqlRecord r = query->record();
            for (int c = 0; c < r.count(); ++c) nomes.push_back(r.fieldName(c).toStdString());
        }
        auto copia = [this] {
            linha.assign(nomes.size(), {});
            for (std::size_t c = 0; c < nomes.size(); ++c) {
                const QVariant v = query->value(static_cast<int>(c));
                linha[c] = {v.isNull(), v.isNull() ? 0 : static_cast<std::int64_t>(v.toLongLong()), textoDe(v)};
            }
        };
        if (porLinha == nullptr) {
            linha.assign(nomes.size(), {});
            if (tem) copia();
        } else {
            for (bool ha = tem; ha; ha = query->next()) {
                copia();
                (*porLinha)();
            }
        }
        query->finish();
        return tem;
    }
};

InstrucaoPreparada::InstrucaoPreparada(QSqlDatabase db, const Sql& sql, bool preparaACadaExecucao)
    : m(std::make_unique<Motor>()) {
    m->db = std::move(db);
    m->preparaSempre = preparaACadaExecucao;
    const Dialeto d = dialetoDe(m->db);
    std::vector<InstrucaoSql> instrucoes = d == Dialeto::Sqlite && !sql.sqlite.empty()
                                               ? traduz(sql.sqlite, Dialeto::Oracle)
                                               : traduz(sql.oracle, d);
    if (instrucoes.size() != 1) throw Erro("Uma consulta preparada deve ter uma só instrução.");
    m->instrucao = std::move(instrucoes.front());
    if (d == Dialeto::Sqlite) m->handle = erp::handle(m->db);
}

InstrucaoPreparada::~InstrucaoPreparada() = default;

ValorParametro& InstrucaoPreparada::Motor::parametro(std::string_view nome) {
    // Names are kept in upper case; a lookup for every line compares without building one.
    const auto mesmo = [nome](const std::string& chave) {
        if (chave.size() != nome.size()) return false;
        for (std::size_t i = 0; i < nome.size(); ++i) {
            const char c = nome[i] >= 'a' && nome[i] <= 'z' ? static_cast<char>(nome[i] - 32) : nome[i];
            if (c != chave[i]) return false;
        }
        return true;
    };
    for (auto& [chave, v] : parametros)
        if (mesmo(chave)) return v;
    return parametros.emplace_back(maiusculas(nome), ValorParametro{}).second;
}

void InstrucaoPreparada::param(std::string_view nome, std::int64_t valor) {
    ValorParametro& v = m->parametro(nome);
    v.tipo = ValorParametro::Tipo::Inteiro;
    v.inteiro = valor;
}

void InstrucaoPreparada::param(std::string_view nome, std::string_view valor) {
    ValorParametro& v = m->parametro(nome);
    v.tipo = ValorParametro::Tipo::Texto;
    v.texto.assign(valor);
}

void InstrucaoPreparada::paramNulo(std::string_view nome) {
    m->parametro(nome).tipo = ValorParametro::Tipo::Nulo;
}

bool InstrucaoPreparada::primeira() {
    return m->handle != nullptr ? m->primeiraSqlite() : m->primeiraQt();
}

void InstrucaoPreparada::cadaLinha(const std::function<void()>& linha) {
    if (m->handle != nullptr)
        m->cadaLinhaSqlite(linha);
    else
        m->primeiraQt(&linha);
}

int InstrucaoPreparada::colunas() const {
    return static_cast<int>(m->nomes.size());
}
const std::string& InstrucaoPreparada::nomeColuna(int i) const {
    return m->nomes[static_cast<std::size_t>(i)];
}
bool InstrucaoPreparada::nulo(int i) const {
    if (m->aoVivo) return sqlite3_column_type(m->stmt, i) == SQLITE_NULL;
    return m->linha[static_cast<std::size_t>(i)].nulo;
}
std::int64_t InstrucaoPreparada::inteiro(int i) const {
    if (m->aoVivo) return sqlite3_column_type(m->stmt, i) == SQLITE_NULL ? 0 : sqlite3_column_int64(m->stmt, i);
    return m->linha[static_cast<std::size_t>(i)].inteiro;
}
const std::string& InstrucaoPreparada::texto(int i) const {
    const auto c = static_cast<std::size_t>(i);
    if (m->aoVivo) {
        const std::string_view v = m->vistaSqlite(c).value_or(std::string_view());
        if (v.data() != m->linha[c].texto.data()) m->linha[c].texto.assign(v.data(), v.size());
    }
    return m->linha[c].texto;
}
std::optional<std::string_view> InstrucaoPreparada::vista(int i) const {
    const auto c = static_cast<std::size_t>(i);
    if (m->aoVivo) return m->vistaSqlite(c);
    if (m->linha[c].nulo) return std::nullopt;
    return std::string_view(m->linha[c].texto);
}

}  // namespace quelvora::sessao
