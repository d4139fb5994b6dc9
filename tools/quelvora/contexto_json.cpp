// Reading a context file into a remittance context with in-memory queries.
#include "contexto_json.hpp"
#include "comandos.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>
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
    {"Q_ObservacaoBoleto", &TF_ArquivoRemessaDetalhe::Q_ObservacaoBoleto},
    {"Q_NotaTitulo", &TF_ArquivoRemessaDetalhe::Q_NotaTitulo},
    {"Q_PedidoTitulo", &TF_ArquivoRemessaDetalhe::Q_PedidoTitulo},
    {"Q_ClienteAgenteTitulo", &TF_ArquivoRemessaDetalhe::Q_ClienteAgenteTitulo},
    {"Q_MensagemBoleto", &TF_ArquivoRemessaDetalhe::Q_MensagemBoleto},
};

bool mesmoNome(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Values that name the same key: equal texts, or the same whole number ("0047" and "47").
bool mesmoValor(std::string_view a, std::string_view b) {
    auto numero = [](std::string_view v) {
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        bool digitos = !v.empty();
        for (const char c : v) digitos = digitos && c >= '0' && c <= '9';
        if (!digitos) return std::string(v);
        while (v.size() > 1 && v.front() == '0') v.remove_prefix(1);
        return "#" + std::string(v);
    };
    return numero(a) == numero(b);
}

// A query of a context file. Its rows are its result whatever parameters are set, except that a
// row holding a column named after a parameter (case ignored) is part of the result only when that
// column has the parameter's value: so one member can hold a lookup's answer for several keys.
class ConsultaContexto final : public MemoryRowSource {
public:
    using MemoryRowSource::MemoryRowSource;

    void setParam(std::string_view nome, std::string_view valor) override {
        for (int i = 0; i < columnCount(); ++i)
            if (mesmoNome(columnName(i), nome)) m_filtros[i] = std::string(valor);
    }
    void close() override { m_filtros.clear(); }
    bool first() override { return MemoryRowSource::first() && passaOuAvanca(); }
    bool next() override { return MemoryRowSource::next() && passaOuAvanca(); }

private:
    bool passa() const {
        for (const auto& [coluna, valor] : m_filtros)
            if (!mesmoValor(value(coluna), valor)) return false;
        return true;
    }
    bool passaOuAvanca() {
        while (!passa())
            if (!MemoryRowSource::next()) return false;
        return true;
    }
    std::map<int, std::string> m_filtros;
};

// A query of a context file that fails when it runs, with the database's message: {"erro": "..."}.
class ConsultaComErro final : public MemoryRowSource {
public:
    ConsultaComErro(std::string nome, std::string erro) : MemoryRowSource(std::move(nome), {}), m_erro(std::move(erro)) {}
    void open() override { throw Erro(m_erro); }
    bool first() override { throw Erro(m_erro); }

private:
    std::string m_erro;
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
    if (v.isObject() && v.toObject().keys() == QStringList{QStringLiteral("erro")} && v.toObject().value("erro").isString())
        return std::make_unique<ConsultaComErro>(nome.toStdString(), v.toObject().value("erro").toString().toStdString());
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
    auto q = std::make_unique<ConsultaContexto>(nome.toStdString(), colunas);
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
        throw Erro("Não foi possível ler o arquivo de contexto \"" + caminho + "\": " + motivoLeitura(caminho) + ".");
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
