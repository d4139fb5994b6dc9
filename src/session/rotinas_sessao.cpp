// The session routines.
#include "session/rotinas_sessao.hpp"

#include <cctype>

#include "session/consulta.hpp"
#include "session/sql.hpp"

namespace quelvora::sessao {
namespace {

// A value read back from the database as a date and time: Oracle gives one; the embedded
// database gives ISO text.
QDateTime dataHora(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::string apara(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

void exigeIdentificador(std::string_view nome) {
    if (!identificadorValido(nome)) throw Erro("Identificador inválido: \"" + std::string(nome) + "\".");
}

}  // namespace

bool identificadorValido(std::string_view nome) {
    bool inicio = true;
    for (char c : nome) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (inicio) return false;
            inicio = true;
        } else if (std::isalpha(u) || c == '_' || (!inicio && std::isdigit(u))) {
            inicio = false;
        } else {
            return false;
        }
    }
    return !nome.empty() && !inicio;
}

std::optional<QByteArray> LogotipoEmpresa(const QSqlDatabase& db) noexcept {
    try {
        Consulta q(db, sql::kLogotipoEmpresa);
        if (!q.first() || q.isNull(0)) return std::nullopt;
        return q.campo(0).toByteArray();
    } catch (...) {
        return std::nullopt;
    }
}

QString UsuarioAtual(const QSqlDatabase& db) {
    Consulta q(db, sql::kUsuarioAtual);
    return q.first() ? q.campo(0).toString() : QString();
}

std::optional<QString> BuscaValor(const QSqlDatabase& db, std::string_view tabela, std::string_view coluna,
                                  std::string_view colunaChave, const QVariant& valorChave, std::string_view condicao) {
    exigeIdentificador(tabela);
    exigeIdentificador(coluna);
    exigeIdentificador(colunaChave);
    if (condicao.find(';') != std::string_view::npos || condicao.find("--") != std::string_view::npos ||
        condicao.find("/*") != std::string_view::npos)
        throw Erro("Condição inválida para a consulta de " + std::string(tabela) + ".");
    std::string texto = "SELECT " + std::string(coluna) + " FROM " + std::string(tabela) + " WHERE " +
                        std::string(colunaChave) + " = :1";
    if (!apara(condicao).empty()) texto += "\nAND (" + std::string(condicao) + ")";
    Consulta q(db, texto);
    q.param("1", valorChave);
    if (!q.first()) return std::nullopt;
    return QString::fromStdString(std::string(q.value(0)));
}

qint64 EmpresaAtual(const QSqlDatabase& db) {
    Consulta q(db, sql::kEmpresaAtual);
    return q.first() ? q.campo(0).toLongLong() : 0;
}

double ProximoSequencial(const QSqlDatabase& db, std::string_view nome) {
    const std::string n = apara(nome);
    if (!identificadorValido(n)) throw ErroSequencia(n, "nome de sequência inválido");
    try {
        Consulta q(db, "SELECT " + n + ".NEXTVAL SEQUENCIAL FROM DUAL");
        if (!q.first()) throw Erro("a sequência não devolveu valor");
        return q.campo("SEQUENCIAL").toDouble();
    } catch (const std::exception& e) {
        throw ErroSequencia(n, e.what());
    }
}

QDateTime DataHoraServidor(const QSqlDatabase& db) {
    Consulta q(db, sql::kDataHoraServidor);
    return q.first() ? dataHora(q.campo(0)) : QDateTime();
}

void LimpaClausulaIn(const QSqlDatabase& db, int chave) {
    Consulta q(db, sql::kLimpaClausulaIn);
    q.param("Chave", chave);
    q.executa();
}

void InsereClausulaIn(const QSqlDatabase& db, int chave, const QVariant& valor) {
    const char* coluna = nullptr;
    switch (valor.typeId()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: coluna = "NUMERO ) "; break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: coluna = "DATA )"; break;
        case QMetaType::QString:
        case QMetaType::QByteArray: coluna = "CARACTER ) "; break;
        default: throw Erro("Tipo de dado inválido!");
    }
    Consulta q(db, std::string("INSERT INTO ZORFA.CLAUSULA_IN ( CHAVE , ") + coluna + "VALUES ( :CHAVE , :DADOS )");
    q.param("CHAVE", chave);
    q.param("DADOS", valor);
    q.executa();
}

std::optional<Homologacao> PossuiHomologacao(const QSqlDatabase& db, qint64 idEspecieCobranca,
                                             qint64 sequencialContaCorrente) {
    Consulta q(db, sql::kPossuiHomologacao);
    q.param("id_especie_cobranca", idEspecieCobranca);
    q.param("sequencial_conta_corrente", sequencialContaCorrente);
    if (!q.first()) return std::nullopt;
    return Homologacao{q.campo(0).toString(), q.campo(1).toInt(), q.campo(2).toString()};
}

QString SubstituiTexto(const QString& texto, const QString& busca, const QString& troca) {
    if (busca.isEmpty()) return texto;
    QString r = texto;
    return r.replace(busca, troca);
}

QStringList SeparaCampos(const QString& texto, QChar separador) {
    QString t = texto;
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return t.split(separador, Qt::KeepEmptyParts);
}

}  // namespace quelvora::sessao
