// The homologation check over a remittance's title rows: one homologation per account and
// collection kind, handled on the first row that has it. Under homologation the current key is
// stored (with its history row) and the user is warned; once homologated, the stored key is
// restored and compared field by field, and every difference becomes a divergence row of this
// check. The title query is left on its first row however the check ends.
#include "remittance/homologacao.hpp"

#include "data/homologacao.hpp"
#include "quelvora/erros.hpp"
#include "quelvora/remessa.hpp"
#include "remittance/chave_homologacao.hpp"
#include "remittance/embaralha_texto.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::remessa {
namespace {

namespace dh = data::homologacao;

constexpr const char* kContaEmHomologacao = "ATENÇÃO! Conta Corrente em Homologação!";
constexpr const char* kQuantidadeAlterada =
    "Houve Alteração na quantidade de registro que compõem a chave de homologação!";
constexpr const char* kRotuloQuantidade = "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE";

qint64 inteiro(const RowSource& q, std::string_view coluna) {
    const int i = q.columnIndex(coluna);
    if (i < 0) throw Erro("qryRemessaCNAB400: campo \"" + std::string(coluna) + "\" não encontrado.");
    const std::string_view v = q.value(i);
    return static_cast<qint64>(QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())).toDouble());
}

// The homologation being checked (THomologacaoBoleto).
struct Homologacao {
    dh::Registro registro;
    qint64 titulo = 0, remessa = 0;
    QString versao;
};

// Moves the title query back to its first row when the check ends, however it ends.
struct VoltaAoInicio {
    RowSource& q;
    ~VoltaAoInicio() {
        try {
            q.first();
        } catch (...) {  // the check's own error is the one to report
        }
    }
};

class Verificacao {
public:
    Verificacao(const QSqlDatabase& db, TF_ArquivoRemessaDetalhe& tela, Avisos& avisos)
        : m_db(db), m_c(db.connectionName()), m_tela(tela), m_avisos(avisos) {}

    void roda(ResultadoHomologacao& r) {
        RowSource& q = *m_tela.qryRemessaCNAB400;
        const VoltaAoInicio volta{q};
        if (!q.first()) return;
        m_verificacao = dh::iniciaVerificacao(m_c);
        r.verificacao = m_verificacao.toStdString();
        // With one account and kind in the whole remittance only the first row is checked: the walk
        // over the rest (the title query run once more, in full) would find no other pair. Rows the
        // database does not know as the remittance's (no pair there) are walked.
        const bool umPar = dh::paresContaEspecie(m_c, inteiro(q, "SEQUENCIAL_REMESSA")) == 1;
        qint64 conta = 0, especie = 0;
        do {
            const qint64 c = inteiro(q, "SEQUENCIAL_CONTA_CORRENTE"), e = inteiro(q, "ID_ESPECIE_COBRANCA");
            if (c == conta && e == especie) continue;
            conta = c;
            especie = e;
            if (!verificaLinha(q, c, e)) break;
        } while (!umPar && q.next());
        if (m_houveDivergencia) leResultado(r);
    }

private:
    // One account and kind; false when they have no homologation row (the check ends there).
    bool verificaLinha(RowSource& q, qint64 conta, qint64 especie) {
        Homologacao h;
        h.registro = dh::carrega(m_c, conta, especie);
        if (h.registro.id == 0) return false;
        h.titulo = inteiro(q, "SEQUENCIAL_TITULO_RECEBER");
        h.remessa = inteiro(q, "SEQUENCIAL_REMESSA");
        h.versao = h.registro.versao.isEmpty() || h.registro.versao == QLatin1String("0")
                       ? QStringLiteral("1")
                       : h.registro.versao;
        // Only key version 1 is known: a key of another version is neither replaced nor compared.
        if (h.versao != QLatin1String("1")) return true;
        const QString chave = MontaChaveHomologacao(q, m_tela.Q_Banco);
        const QString homologado = h.registro.homologado.toString();
        if (homologado.isEmpty() || homologado == QLatin1String("0")) {
            registraChave(h, chave.isEmpty() ? QString() : EmbaralhaTexto(QStringLiteral("E"), chave));
            m_avisos.advertencia(kContaEmHomologacao);
        } else {
            comparaChaveHomologada(h, chave, conta, especie);
        }
        return true;
    }

    void registraChave(const Homologacao& h, const QString& embaralhada) {
        dh::Registra r;
        r.id = h.registro.id;
        r.homologadoVazio = h.registro.homologado.isNull() || h.registro.homologado.toString().isEmpty();
        r.chave = embaralhada;
        bool ok = false;
        r.versao = h.versao.toDouble(&ok);
        if (!ok) r.versao = 1;
        r.conta = static_cast<qint64>(h.registro.conta);
        r.especie = static_cast<qint64>(h.registro.especie);
        r.titulo = h.titulo;
        r.remessa = h.remessa;
        dh::registraChave(m_c, r);
    }

    void comparaChaveHomologada(const Homologacao& h, const QString& atual, qint64 conta, qint64 especie) {
        const QString guardada =
            h.registro.chave.isEmpty() ? QString() : EmbaralhaTexto(QStringLiteral("D"), h.registro.chave);
        const QStringList antigos = sessao::SeparaCampos(guardada, QLatin1Char('|'));
        const QStringList novos = sessao::SeparaCampos(atual, QLatin1Char('|'));
        dh::Divergencia d{conta, especie, h.titulo, {}, {}, {}};
        if (antigos.size() != novos.size()) {
            d.campo = QString::fromUtf8(kRotuloQuantidade);
            d.valorAntigo = QString::number(antigos.size() - 1);
            d.valorNovo = QString::number(novos.size() - 1);
            grava(d);
            m_avisos.erro(kQuantidadeAlterada);
            return;
        }
        const auto& campos = camposChaveHomologacao();
        for (qsizetype i = 0; i < novos.size(); ++i) {
            // The stored form keeps code units modulo 255 only: a value is changed when it differs
            // beyond what the scrambling could keep.
            if (antigos[i] == novos[i] || equivalentesNaChave(antigos[i], novos[i])) continue;
            const auto k = static_cast<std::size_t>(i);
            d.campo = k < campos.size() ? QString::fromUtf8(campos[k].rotulo.data(),
                                                            static_cast<qsizetype>(campos[k].rotulo.size()))
                                        : QString::number(i + 1);
            d.valorAntigo = antigos[i];
            d.valorNovo = novos[i];
            grava(d);
        }
    }

    void grava(const dh::Divergencia& d) {
        dh::gravaDivergencia(m_c, m_verificacao, d);
        m_houveDivergencia = true;
    }

    void leResultado(ResultadoHomologacao& r) const {
        const QVector<dh::LinhaRelatorio> linhas = dh::relatorio(m_c, m_verificacao);
        for (const dh::LinhaRelatorio& l : linhas)
            r.divergencias.push_back({l.divergencia.conta, l.divergencia.especie, l.divergencia.titulo,
                                      l.divergencia.campo.toStdString(),
                                      l.divergencia.valorAntigo.toStdString(),
                                      l.divergencia.valorNovo.toStdString()});
        if (!linhas.isEmpty()) {
            const dh::LinhaRelatorio& p = linhas.first();
            r.cabecalho = {p.empresa.toStdString(),
                           p.banco.toStdString(),
                           p.agencia.toStdString(),
                           p.conta.toStdString(),
                           p.especie.toStdString(),
                           {},
                           {}};
        }
        r.cabecalho.usuario = sessao::UsuarioAtual(m_db).toStdString();
        r.cabecalho.logotipo = sessao::LogotipoEmpresa(m_db).value_or(QByteArray()).toStdString();
    }

    QSqlDatabase m_db;
    QString m_c;
    TF_ArquivoRemessaDetalhe& m_tela;
    Avisos& m_avisos;
    QString m_verificacao;
    bool m_houveDivergencia = false;
};

}  // namespace

ResultadoHomologacao VerificaHomologacao(const QSqlDatabase& db, TF_ArquivoRemessaDetalhe& tela,
                                         Avisos& avisos) {
    ResultadoHomologacao r;
    if (tela.qryRemessaCNAB400 == nullptr) return r;
    try {
        Verificacao(db, tela, avisos).roda(r);
    } catch (const std::exception& e) {
        avisos.erro(e.what());
        r.abandonada = true;
    }
    return r;
}

bool ExistemDivergencias(const QSqlDatabase& db, const ResultadoHomologacao& resultado) {
    return !resultado.verificacao.empty() &&
           dh::existemDivergencias(db.connectionName(), QString::fromStdString(resultado.verificacao));
}

}  // namespace quelvora::remessa
