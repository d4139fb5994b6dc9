// Reading a context file into a remittance context with in-memory queries.
#include "contexto_json.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace quelvora::ferramenta {
namespace {

struct Membro {
    const char* nome;
    RowSource* TF_ArquivoRemessaDetalhe::*campo;
};
constexpr Membro kMembros[] = {
    {"qryRemessaCNAB400", &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400},
    {"Q_ArquivoItau", &TF_ArquivoRemessaDetalhe::Q_ArquivoItau},
    {"Q_ArquivoReal", &TF_ArquivoRemessaDetalhe::Q_ArquivoReal},
    {"Q_BradescoRegistro7", &TF_ArquivoRemessaDetalhe::Q_BradescoRegistro7},
    {"Q_Parametros", &TF_ArquivoRemessaDetalhe::Q_Parametros},
    {"Q_Banco", &TF_ArquivoRemessaDetalhe::Q_Banco},
    {"Q_DigitoKobold", &TF_ArquivoRemessaDetalhe::Q_DigitoKobold},
};

[[noreturn]] void invalido(const QString& motivo) {
    throw Erro("Arquivo de contexto inválido: " + motivo.toStdString());
}

std::optional<std::string> texto(const QJsonValue& v, const QString& onde) {
    switch (v.type()) {
        case QJsonValue::Null: return std::nullopt;
        case QJsonValue::String: return v.toString().toStdString();
        case QJsonValue::Double: {
            const double d = v.toDouble();
            if (std::floor(d) == d && std::fabs(d) < 9.0e15) return std::to_string(static_cast<long long>(d));
            return QString::number(d, 'g', 15).toStdString();
        }
        default: invalido(onde + " deveria ser texto ou null.");
    }
}

std::unique_ptr<MemoryRowSource> consulta(const QString& nome, const QJsonValue& v) {
    if (!v.isArray()) invalido(nome + " deveria ser uma lista de linhas.");
    const QJsonArray linhas = v.toArray();
    std::vector<std::string> colunas;
    QStringList vistas;
    for (const QJsonValue& l : linhas) {
        if (!l.isObject()) invalido("cada linha de " + nome + " deveria ser um objeto.");
        for (const QString& c : l.toObject().keys())
            if (!vistas.contains(c)) {
                vistas << c;
                colunas.push_back(c.toStdString());
            }
    }
    auto q = std::make_unique<MemoryRowSource>(nome.toStdString(), colunas);
    for (const QJsonValue& l : linhas) {
        const QJsonObject o = l.toObject();
        MemoryRowSource::Row row;
        for (const QString& c : vistas) row.push_back(o.contains(c) ? texto(o.value(c), nome + "." + c) : std::nullopt);
        q->addRow(std::move(row));
    }
    return q;
}

}  // namespace

std::unique_ptr<ContextoJson> ContextoJson::carrega(const std::string& caminho) {
    QFile f(QString::fromStdString(caminho));
    if (!f.open(QIODevice::ReadOnly))
        throw Erro("Não foi possível ler o arquivo de contexto \"" + caminho + "\": " + f.errorString().toStdString());
    return deTexto(f.readAll().toStdString());
}

std::unique_ptr<ContextoJson> ContextoJson::deTexto(const std::string& json) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &erro);
    if (doc.isNull()) invalido(erro.errorString());
    if (!doc.isObject()) invalido("o conteúdo deveria ser um objeto.");
    const QJsonObject o = doc.object();
    std::unique_ptr<ContextoJson> c(new ContextoJson);
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString chave = it.key();
        if (chave == "rgLayout") {
            if (!it.value().isDouble()) invalido("rgLayout deveria ser um número inteiro.");
            c->rgLayout.ItemIndex = it.value().toInt(-1);
            continue;
        }
        const Membro* membro = nullptr;
        for (const Membro& m : kMembros)
            if (chave == QLatin1String(m.nome)) membro = &m;
        if (membro == nullptr) invalido("chave desconhecida \"" + chave + "\".");
        auto q = consulta(chave, it.value());
        (*c).*(membro->campo) = q.get();
        c->m_consultas[chave.toStdString()] = std::move(q);
    }
    return c;
}

void ContextoJson::abreSomente(std::string_view consulta) {
    if (consulta != "qryRemessaCNAB400") qryRemessaCNAB400 = nullptr;
    if (consulta != "Q_ArquivoItau") Q_ArquivoItau = nullptr;
    if (consulta != "Q_ArquivoReal") Q_ArquivoReal = nullptr;
}

}  // namespace quelvora::ferramenta
