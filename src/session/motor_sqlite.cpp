// Statements of the embedded database run on SQLite's own statement, under the same connection
// (the QSQLITE connection's handle): rows are read as they are stepped, one column at a time.
#include <QDate>

#include <charconv>
#include <set>

#include "erp/esquema.hpp"
#include "session/consulta.hpp"
#include "session/motor.hpp"

namespace quelvora::sessao {

std::unique_ptr<Motor> criaMotorQt(const QSqlDatabase& db);

namespace {

class MotorSqlite;

// A column's bytes as text; an empty value may come without storage (a null pointer).
void atribui(std::string& destino, const void* dados, int tamanho) {
    if (dados == nullptr || tamanho <= 0) destino.clear();
    else destino.assign(static_cast<const char*>(dados), static_cast<std::size_t>(tamanho));
}

// The statements open on each connection, so that closing the connection can finalize them first.
std::map<sqlite3*, std::set<MotorSqlite*>>& abertos() {
    static std::map<sqlite3*, std::set<MotorSqlite*>> m;
    return m;
}

class MotorSqlite final : public Motor {
public:
    explicit MotorSqlite(sqlite3* db) : m_db(db) { abertos()[m_db].insert(this); }
    ~MotorSqlite() override {
        libera();
        auto it = abertos().find(m_db);
        if (it == abertos().end()) return;
        it->second.erase(this);
        if (it->second.empty()) abertos().erase(it);
    }
    MotorSqlite(const MotorSqlite&) = delete;
    MotorSqlite& operator=(const MotorSqlite&) = delete;

    // A query run again with the same single statement (a lookup per title) keeps its prepared
    // statement: it is reset and bound again, not compiled again.
    void executa(const std::vector<InstrucaoSql>& instrucoes, const std::map<QString, QVariant>& parametros) override {
        encerra();
        for (std::size_t k = 0; k < instrucoes.size(); ++k) {
            const InstrucaoSql& instrucao = instrucoes[k];
            const QByteArray texto = instrucao.texto.toUtf8();
            if (instrucoes.size() == 1 && m_guardada != nullptr && m_textoGuardado == texto) {
                m_stmt = m_guardada;
                sqlite3_clear_bindings(m_stmt);
            } else if (sqlite3_prepare_v2(m_db, texto.constData(), static_cast<int>(texto.size()), &m_stmt, nullptr) !=
                       SQLITE_OK) {
                falha();
            } else if (instrucoes.size() == 1 && sqlite3_column_count(m_stmt) > 0) {
                sqlite3_finalize(m_guardada);
                m_guardada = m_stmt;
                m_textoGuardado = texto;
            }
            for (const QString& p : instrucao.parametros) {
                const auto it = parametros.find(p.toUpper());
                liga(p, it == parametros.end() ? QVariant() : paraBanco(it->second, Dialeto::Sqlite));
            }
            for (const auto& [nome, valor] : instrucao.fixos) liga(nome, valor);
            if (k + 1 < instrucoes.size() || sqlite3_column_count(m_stmt) == 0) {
                while (passo()) {
                }
                m_afetadas = sqlite3_changes(m_db);
                if (k + 1 < instrucoes.size()) encerra();
            }
        }
    }

    bool proxima() override { return m_stmt != nullptr && sqlite3_column_count(m_stmt) > 0 && passo(); }

    // The kept statement is only reset, so that it can run again.
    void encerra() override {
        if (m_stmt == m_guardada) sqlite3_reset(m_stmt);
        else sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

    // Finalizes the kept statement too (before the connection closes).
    void libera() {
        encerra();
        sqlite3_finalize(m_guardada);
        m_guardada = nullptr;
        m_textoGuardado.clear();
    }

    std::vector<std::string> colunas() const override {
        std::vector<std::string> c;
        for (int i = 0; m_stmt != nullptr && i < sqlite3_column_count(m_stmt); ++i) c.emplace_back(sqlite3_column_name(m_stmt, i));
        return c;
    }

    QVariant valor(int coluna) const override {
        switch (sqlite3_column_type(m_stmt, coluna)) {
            case SQLITE_INTEGER: return QVariant::fromValue<qlonglong>(sqlite3_column_int64(m_stmt, coluna));
            case SQLITE_FLOAT: return sqlite3_column_double(m_stmt, coluna);
            case SQLITE_BLOB:
                return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, coluna)), sqlite3_column_bytes(m_stmt, coluna));
            case SQLITE_TEXT:
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, coluna)),
                                         sqlite3_column_bytes(m_stmt, coluna));
            default: return {};
        }
    }

    // The column is fetched once (each sqlite3_column_* call locks the connection); a whole number
    // is written here, not by SQLite, which allocates for each conversion.
    void texto(int coluna, std::string& destino) const override {
        sqlite3_value* v = sqlite3_column_value(m_stmt, coluna);
        switch (sqlite3_value_type(v)) {
            case SQLITE_NULL: destino.clear(); break;
            case SQLITE_INTEGER: {
                char b[24];
                destino.assign(b, std::to_chars(b, b + sizeof b, sqlite3_value_int64(v)).ptr);
                break;
            }
            case SQLITE_FLOAT: destino = textoReal(sqlite3_value_double(v)); break;
            case SQLITE_BLOB: atribui(destino, sqlite3_value_blob(v), sqlite3_value_bytes(v)); break;
            default: atribui(destino, sqlite3_value_text(v), sqlite3_value_bytes(v));
        }
    }

    bool nulo(int coluna) const override { return sqlite3_column_type(m_stmt, coluna) == SQLITE_NULL; }
    int afetadas() const override { return m_afetadas; }

private:
    [[noreturn]] void falha() {
        const std::string msg = sqlite3_errmsg(m_db);
        libera();
        throw ErroBanco(msg);
    }

    bool passo() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) falha();
        return false;
    }

    void liga(const QString& nome, const QVariant& v) {
        const int i = sqlite3_bind_parameter_index(m_stmt, (QLatin1Char(':') + nome).toUtf8().constData());
        if (i == 0) return;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
            case QMetaType::UnknownType: sqlite3_bind_null(m_stmt, i); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar: sqlite3_bind_int64(m_stmt, i, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: sqlite3_bind_double(m_stmt, i, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                sqlite3_bind_blob(m_stmt, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(m_stmt, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    sqlite3_stmt* m_guardada = nullptr;  // the single statement kept prepared between runs
    QByteArray m_textoGuardado;
    int m_afetadas = 0;
};

}  // namespace

void encerraConsultas(const QSqlDatabase& db) {
    if (dialetoDe(db) != Dialeto::Sqlite || !db.isOpen()) return;
    const auto it = abertos().find(erp::handle(db));
    if (it == abertos().end()) return;
    for (MotorSqlite* m : it->second) m->libera();
}

std::unique_ptr<Motor> criaMotor(const QSqlDatabase& db, Execucao execucao) {
    if (execucao == Execucao::Automatica && dialetoDe(db) == Dialeto::Sqlite)
        return std::make_unique<MotorSqlite>(erp::handle(db));
    return criaMotorQt(db);
}

}  // namespace quelvora::sessao
