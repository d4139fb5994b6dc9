// Generating a remittance's file from the ERP database.
#include "remittance/geracao.hpp"

#include <QDateTime>

#include "session/rotinas_sessao.hpp"
#include "session/sql.hpp"

namespace quelvora::remessa {
namespace {

using sessao::Consulta;
namespace sql = sessao::sql;

QDate dataDe(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

DadosRemessa leRemessa(const QSqlDatabase& db, qint64 sequencialRemessa) {
    Consulta q(db, sql::kRemessa);
    q.param("SEQUENCIAL_REMESSA", sequencialRemessa);
    if (!q.first()) throw Erro("A remessa " + std::to_string(sequencialRemessa) + " não existe.");
    DadosRemessa r;
    r.sequencial = sequencialRemessa;
    r.empresa = q.campo("CODIGO_EMPRESA").toLongLong();
    r.banco = q.campo("CODIGO_BANCO").toLongLong();
    r.conta = q.campo("SEQUENCIAL_CONTA_CORRENTE").toLongLong();
    r.numero = q.campo("NUMERO_REMESSA").toLongLong();
    r.layout = q.campo("LAYOUT_REMESSA").toInt();
    r.numeracaoAnual = q.campo("NUMERACAO_REMESSA_ANUAL").toInt() != 0;
    r.data = dataDe(q.campo("DATA"));
    r.nomeArquivo = q.campo("NOME_ARQUIVO").toString().toStdString();
    return r;
}

ContextoRemessa::ContextoRemessa(const QSqlDatabase& db, const DadosRemessa& remessa) : m_remessa(remessa) {
    rgLayout.ItemIndex = remessa.layout;
    if (remessa.banco == 341 && remessa.layout == 0) {
        m_itau = std::make_unique<Consulta>(db, sql::kQArquivoItau, "Q_ArquivoItau");
        m_itau->param("SEQUENCIAL_REMESSA", remessa.sequencial);
        m_itau->open();
        Q_ArquivoItau = m_itau.get();
    } else if (remessa.banco == 356) {
        m_real = std::make_unique<Consulta>(db, sql::kQArquivoReal, "Q_ArquivoReal");
        m_real->param("SEQUENCIAL_REMESSA", remessa.sequencial);
        m_real->open();
        Q_ArquivoReal = m_real.get();
    } else {
        m_titulos = std::make_unique<Consulta>(db, sql::kQryRemessaCNAB400, "qryRemessaCNAB400");
        m_titulos->param("CODIGO_BANCO", remessa.banco);
        m_titulos->param("SEQUENCIAL_REMESSA", remessa.sequencial);
        m_titulos->open();
        qryRemessaCNAB400 = m_titulos.get();
    }
    m_banco = std::make_unique<Consulta>(db, sql::kQBanco, "Q_Banco");
    m_banco->param("CODIGO_BANCO", remessa.banco);
    m_banco->param("SEQUENCIAL_CONTA", remessa.conta);
    m_banco->open();
    m_parametros = std::make_unique<Consulta>(db, sql::kQParametros, "Q_Parametros");
    m_parametros->param("EMPRESA", remessa.empresa);
    m_parametros->open();
    // The writers that emit the guarantor's record set its CNPJ and open it themselves.
    m_registro7 = std::make_unique<Consulta>(db, sql::kQBradescoRegistro7, "Q_BradescoRegistro7");
    Q_Banco = m_banco.get();
    Q_Parametros = m_parametros.get();
    Q_BradescoRegistro7 = m_registro7.get();
    // The Banco Paulista writer sets the title's key and opens it for each title.
    m_mensagem = std::make_unique<Consulta>(db, sql::kQMensagemBoleto, "Q_MensagemBoleto");
    Q_MensagemBoleto = m_mensagem.get();
}

ResultadoGeracao geraRemessa(const QSqlDatabase& db, qint64 sequencialRemessa, const std::string& saida,
                             const LocalizadorRotinas& localizador, Avisos& avisos) {
    const DadosRemessa remessa = leRemessa(db, sequencialRemessa);
    ContextoRemessa contexto(db, remessa);
    contexto.nome_arquivo = saida;
    ResultadoGeracao r;
    r.arquivo = saida;
    r.gerado = ChamaRotinaRemessa(contexto, localizador, avisos);
    if (!r.gerado) return r;
    if (RowSource* t = contexto.qryRemessaCNAB400; t != nullptr && t->first()) {
        r.titulos = std::stoll(std::string(t->value(t->columnIndex("QTD_TITULOS"))));
        r.linhas = std::stoll(std::string(t->value(t->columnIndex("TOTAL_LINHAS")))) - 2;
    } else if (RowSource* i = contexto.Q_ArquivoItau; i != nullptr && i->first()) {
        r.linhas = r.titulos = std::stoll(std::string(i->value(i->columnIndex("TOTAL_LINHAS")))) - 2;
    } else if (RowSource* b = contexto.Q_ArquivoReal; b != nullptr && b->first()) {
        r.linhas = r.titulos = std::stoll(std::string(b->value(b->columnIndex("QUANTIDADE_TITULOS"))));
    }
    Consulta registro(db, sql::kRegistraGeracao);
    registro.param("NOME_ARQUIVO", QString::fromStdString(saida));
    registro.param("USUARIO", sessao::UsuarioAtual(db));
    registro.param("DATA_ENVIO", QDate::currentDate());
    registro.param("SEQUENCIAL_REMESSA", sequencialRemessa);
    registro.executa();
    return r;
}

std::string nomeArquivoRemessa(const DadosRemessa& remessa, const std::string& prefixo, const std::string& extensao) {
    if (!remessa.nomeArquivo.empty()) {
        const auto barra = remessa.nomeArquivo.find_last_of("/\\");
        return barra == std::string::npos ? remessa.nomeArquivo : remessa.nomeArquivo.substr(barra + 1);
    }
    std::string numero = std::to_string(remessa.numero);
    if (remessa.banco != 707 && numero.size() < 4) numero.insert(0, 4 - numero.size(), '0');
    const std::string identificador =
        remessa.numeracaoAnual ? numero : remessa.data.toString(QStringLiteral("ddMM")).toStdString() + numero;
    return prefixo + identificador + "." + (extensao.empty() ? std::string("REM") : extensao);
}

}  // namespace quelvora::remessa
