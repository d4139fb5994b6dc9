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
    {"Q_MensagemBoleto", &TF_ArquivoRemessaDetalhe::Q_MensagemBoleto},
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

// A query of a context file. A parameter the writer sets filters the rows on the column of the
// same name when the rows have one (SEQ_TIT of Q_MensagemBoleto); any other parameter leaves the
// rows as they are.
class ConsultaJson final : public RowSource {
public:
    ConsultaJson(std::string nome, std::vector<std::string> colunas, std::vector<MemoryRowSource::Row> linhas)
        : m_colunas(std::move(colunas)), m_linhas(std::move(linhas)), m_visiveis(nome, m_colunas) {
        for (const MemoryRowSource::Row& l : m_linhas) m_visiveis.addRow(l);
    }

    std::string_view name() const override { return m_visiveis.name(); }
    void close() override { m_parametros.clear(); }
    void setParam(std::string_view nome, std::string_view valor) override {
        m_parametros.emplace_back(std::string(nome), std::string(valor));
    }
    void open() override {
        MemoryRowSource visiveis(std::string(m_visiveis.name()), m_colunas);
        for (const MemoryRowSource::Row& l : m_linhas) {
            bool aceita = true;
            for (const auto& [nome, valor] : m_parametros) {
                const int i = m_visiveis.columnIndex(nome);
                if (i >= 0) aceita = aceita && l[static_cast<std::size_t>(i)].value_or("") == valor;
            }
            if (aceita) visiveis.addRow(l);
        }
        m_visiveis = std::move(visiveis);
    }
    bool first() override { return m_visiveis.first(); }
    bool next() override { return m_visiveis.next(); }
    int columnCount() const override { return m_visiveis.columnCount(); }
    std::string_view columnName(int i) const override { return m_visiveis.columnName(i); }
    int columnIndex(std::string_view nome) const override { return m_visiveis.columnIndex(nome); }
    std::string_view value(int i) const override { return m_visiveis.value(i); }
    bool isNull(int i) const override { return m_visiveis.isNull(i); }

private:
    std::vector<std::string> m_colunas;
    std::vector<MemoryRowSource::Row> m_linhas;
    std::vector<std::pair<std::string, std::string>> m_parametros;
    MemoryRowSource m_visiveis;
};

std::unique_ptr<RowSource> consulta(const QString& nome, const QJsonValue& v) {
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
    std::vector<MemoryRowSource::Row> rows;
    for (const QJsonValue& l : linhas) {
        const QJsonObject o = l.toObject();
        MemoryRowSource::Row row;
        for (const QString& c : vistas) row.push_back(o.contains(c) ? texto(o.value(c), nome + "." + c) : std::nullopt);
        rows.push_back(std::move(row));
    }
    return std::make_unique<ConsultaJson>(nome.toStdString(), std::move(colunas), std::move(rows));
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
