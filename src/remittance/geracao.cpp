// Generating a remittance's file from the ERP database.
#include "remittance/geracao.hpp"

#include <QDateTime>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "data/banco.hpp"
#include "quelvora/erros.hpp"
#include "session/rotinas_sessao.hpp"
#include "text/erro_sistema.hpp"
#include "session/sql.hpp"

namespace quelvora::remessa {
namespace {

using sessao::Consulta;
namespace sql = sessao::sql;

QDate dataDe(const QVariant& v) {
    // A date-time value keeps its date. Otherwise the text's first ten characters are read as
    // yyyy-MM-dd, and anything else gives an invalid QDate.
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// The name the writer writes under until the remittance is recorded: hidden, beside the target,
// short whatever the target's length.
std::string nomeProvisorio(const std::string& saida) {
    const auto barra = saida.find_last_of('/');
    // Keeps the directory with its slash: "/tmp/saida.rem" gives "/tmp/.qvremessa-" plus eight
    // characters. A bare name gives a name in the current directory.
    std::string nome = barra == std::string::npos ? std::string() : saida.substr(0, barra + 1);
    static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 gerador{std::random_device{}()};
    // sizeof kLetras counts the terminating null, so the top index is 35, the last of the 36
    // characters.
    std::uniform_int_distribution<std::size_t> d(0, sizeof kLetras - 2);
    nome += ".qvremessa-";
    for (int i = 0; i < 8; ++i) nome += kLetras[d(gerador)];
    return nome;
}

qint64 inteiroDe(RowSource& q, const char* coluna) {
    const int i = q.columnIndex(coluna);
    return i < 0 ? 0 : static_cast<qint64>(QString::fromUtf8(std::string(q.value(i)).c_str()).trimmed().toDouble());
}

}  // namespace

ArquivoProvisorio::ArquivoProvisorio(const std::string& saida) : m_caminho(nomeProvisorio(saida)) {}

ArquivoProvisorio::~ArquivoProvisorio() {
    // Removes the provisional file unless entregue cleared the path after the rename.
    if (!m_caminho.empty()) std::remove(m_caminho.c_str());
}

void AvisosAdiados::entregaA(Avisos& destino) const {
    // Replays in arrival order: kind 0 as information, 1 as error, any other as a warning.
    for (const auto& [tipo, texto] : m_mensagens) {
        if (tipo == 0) destino.informacao(texto);
        else if (tipo == 1) destino.erro(texto);
        else destino.advertencia(texto);
    }
}

// The record is written in a transaction, the file renamed, then the transaction committed; when
// the commit fails the file goes again. On the embedded database the transaction takes the write
// lock first, waiting for other sessions (the driver's busy time-out) instead of failing at once.
void registraGeracao(const QSqlDatabase& db, qint64 sequencialRemessa, ArquivoProvisorio& arquivo,
                     const std::string& saida, const std::function<void()>& tambem) {
    // Declared outside the try so the transaction outlives it and can be committed after the
    // rename.
    std::optional<data::TransacaoEscrita> transacao;
    try {
        // Starting it inside the try gives a failure to take the write lock the same message.
        transacao.emplace(db.connectionName());
        Consulta registro(db, sql::kRegistraGeracao);
        registro.param("NOME_ARQUIVO", QString::fromStdString(saida));
        registro.param("USUARIO", sessao::UsuarioAtual(db));
        // The server's day, as the remittance's own date is.
        registro.param("DATA_ENVIO", sessao::DataHoraServidor(db).date());
        registro.param("SEQUENCIAL_REMESSA", sequencialRemessa);
        registro.executa();
        // An exception from tambem is reported like one from the record itself.
        if (tambem) tambem();
    } catch (const std::exception& e) {
        // The file is still at its provisional name here; the caller's ArquivoProvisorio removes
        // it.
        throw Erro(std::string("A remessa não foi marcada como gerada e o arquivo não foi gravado: ") + e.what());
    }
    // A file replaced keeps its mode: customer data never becomes readable by more users than before.
    if (struct stat st {}; ::stat(saida.c_str(), &st) == 0) ::chmod(arquivo.caminho().c_str(), st.st_mode & 07777);
    // The provisional file sits in the target's folder, so rename stays within one file system and
    // replaces any existing target in one step.
    if (std::rename(arquivo.caminho().c_str(), saida.c_str()) != 0)
        throw ErroArquivo("Não foi possível gravar o arquivo \"" + saida + "\": " + texto::descreveErroSistema(errno) +
                          "; a remessa não foi marcada como gerada.");
    // From here the destructor must not remove anything, because the path no longer names a file.
    arquivo.entregue();
    try {
        transacao->confirma();
    } catch (const std::exception& e) {
        // The renamed file is removed, so a failed commit leaves no file at saida.
        std::remove(saida.c_str());
        throw Erro(std::string("A remessa não foi marcada como gerada e o arquivo não foi gravado: ") + e.what());
    }
}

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
    const QVariant anual = q.campo("NUMERACAO_REMESSA_ANUAL");
    r.numeracaoAnual = anual.toInt() != 0;
    // A value "0" gives numeracaoAnual false and numeracaoAnualZero true; a null gives both false;
    // "1" gives true and false.
    r.numeracaoAnualZero = !anual.isNull() && anual.toString().trimmed().toDouble() == 0;
    r.data = dataDe(q.campo("DATA"));
    r.nomeArquivo = q.campo("NOME_ARQUIVO").toString().toStdString();
    return r;
}

ContextoRemessa::ContextoRemessa(const QSqlDatabase& db, const DadosRemessa& remessa) : m_remessa(remessa) {
    rgLayout.ItemIndex = remessa.layout;
    // Only one data query is built. Bank 341 gets Q_ArquivoItau only on layout index 0, bank 356
    // gets Q_ArquivoReal on any layout, and every other case, 341 on another layout included, gets
    // qryRemessaCNAB400.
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
    // Q_Remessa: the chosen query's text on the same parameters.
    const sessao::Sql& dados = m_itau ? sql::kQArquivoItau : m_real ? sql::kQArquivoReal : sql::kQryRemessaCNAB400;
    // Built here but not opened.
    m_copia = std::make_unique<Consulta>(db, dados, "Q_Remessa");
    m_copia->param("SEQUENCIAL_REMESSA", remessa.sequencial);
    // Only the CNAB400 query takes the bank as a parameter.
    if (!m_itau && !m_real) m_copia->param("CODIGO_BANCO", remessa.banco);
    Q_Remessa = m_copia.get();
    m_banco = std::make_unique<Consulta>(db, sql::kQBanco, "Q_Banco");
    m_banco->param("CODIGO_BANCO", remessa.banco);
    m_banco->param("SEQUENCIAL_CONTA", remessa.conta);
    m_banco->open();
    m_parametros = std::make_unique<Consulta>(db, sql::kQParametros, "Q_Parametros");
    m_parametros->param("EMPRESA", remessa.empresa);
    m_parametros->open();
    // The writers that emit the guarantor's record set its CNPJ and open it themselves.
    m_registro7 = std::make_unique<Consulta>(db, sql::kQBradescoRegistro7, "Q_BradescoRegistro7");
    // Built without parameters and not opened.
    m_digitoKobold = std::make_unique<Consulta>(db, sql::kQDigitoKobold, "Q_DigitoKobold");
    // Reads the remittance row again, with the same query that leRemessa uses.
    m_linha = std::make_unique<Consulta>(db, sql::kRemessa, "Q_ContaCorrente");
    m_linha->param("SEQUENCIAL_REMESSA", remessa.sequencial);
    m_linha->open();
    Q_ContaCorrente = m_linha.get();
    Q_Banco = m_banco.get();
    Q_Parametros = m_parametros.get();
    Q_BradescoRegistro7 = m_registro7.get();
    Q_DigitoKobold = m_digitoKobold.get();
    // The Caixa and Sicredi writers read the message template and the title lookups themselves.
    m_observacaoBoleto = std::make_unique<Consulta>(db, sql::kQObservacaoBoleto, "Q_ObservacaoBoleto");
    m_notaTitulo = std::make_unique<Consulta>(db, sql::kQNotaTitulo, "Q_NotaTitulo");
    m_pedidoTitulo = std::make_unique<Consulta>(db, sql::kQPedidoTitulo, "Q_PedidoTitulo");
    m_clienteAgenteTitulo = std::make_unique<Consulta>(db, sql::kQClienteAgenteTitulo, "Q_ClienteAgenteTitulo");
    Q_ObservacaoBoleto = m_observacaoBoleto.get();
    Q_NotaTitulo = m_notaTitulo.get();
    Q_PedidoTitulo = m_pedidoTitulo.get();
    Q_ClienteAgenteTitulo = m_clienteAgenteTitulo.get();
    // The Banco Paulista writer sets the title's key and opens it for each title.
    m_mensagem = std::make_unique<Consulta>(db, sql::kQMensagemBoleto, "Q_MensagemBoleto");
    Q_MensagemBoleto = m_mensagem.get();
}

RowSource& ContextoRemessa::consultaDados() const {
    // Follows the constructor's choice; exactly one of the three is set.
    return m_itau ? *m_itau : m_real ? *m_real : *m_titulos;
}

void contaTitulos(ContextoRemessa& contexto, ResultadoGeracao& r) {
    // The constructor sets only one of the three queries, so at most one branch applies. When that
    // query has no first row, both counts stay 0.
    if (RowSource* t = contexto.qryRemessaCNAB400; t != nullptr && t->first()) {
        r.titulos = inteiroDe(*t, "QTD_TITULOS");
        // TOTAL_LINHAS 12 gives 10 detail rows.
        r.linhas = inteiroDe(*t, "TOTAL_LINHAS") - 2;
    } else if (RowSource* i = contexto.Q_ArquivoItau; i != nullptr && i->first()) {
        // On the Itaú query, titles and rows are the same count.
        r.linhas = r.titulos = inteiroDe(*i, "TOTAL_LINHAS") - 2;
    } else if (RowSource* b = contexto.Q_ArquivoReal; b != nullptr && b->first()) {
        r.linhas = r.titulos = inteiroDe(*b, "QUANTIDADE_TITULOS");
    }
}

ResultadoGeracao geraRemessa(const QSqlDatabase& db, qint64 sequencialRemessa, const std::string& saida,
                             const LocalizadorRotinas& localizador, Avisos& avisos) {
    const DadosRemessa remessa = leRemessa(db, sequencialRemessa);
    // An existing target that is a folder or a device is refused before any file is written; a
    // target that does not exist passes.
    if (struct stat st {}; ::stat(saida.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw ErroArquivo("Não foi possível gravar o arquivo \"" + saida + "\": o destino existe e não é um arquivo comum.");
    // Its destructor removes the provisional file on every way out of this function except a
    // successful rename.
    ArquivoProvisorio arquivo(saida);
    ResultadoGeracao r;
    r.arquivo = saida;
    AvisosAdiados adiados;
    {
        ContextoRemessa contexto(db, remessa);
        // The writer writes to the provisional name, not to saida.
        contexto.nome_arquivo = arquivo.caminho();
        r.gerado = ChamaRotinaRemessa(contexto, localizador, adiados);
        // The counts are read while the queries are still open.
        if (r.gerado) contaTitulos(contexto, r);
    }  // the remittance's queries close here: recording it waits only for other sessions
    // The success notice is given only once the file is at its name and the remittance recorded.
    if (r.gerado) registraGeracao(db, sequencialRemessa, arquivo, saida);
    // Messages are also delivered when the writer did not generate, since registraGeracao is
    // skipped then.
    adiados.entregaA(avisos);
    return r;
}

std::string nomeArquivoRemessa(const DadosRemessa& remessa, const std::string& prefixo, const std::string& extensao) {
    if (!remessa.nomeArquivo.empty()) {
        // Only the part after the last '/' or '\' is kept: "C:\rem\CB0503.REM" gives "CB0503.REM".
        const auto barra = remessa.nomeArquivo.find_last_of("/\\");
        return barra == std::string::npos ? remessa.nomeArquivo : remessa.nomeArquivo.substr(barra + 1);
    }
    std::string numero = std::to_string(remessa.numero);
    // Zero-filled to four digits except for bank 707: number 7 gives "0007" (on bank 707, "7"),
    // and 12345 stays as it is.
    if (remessa.banco != 707 && numero.size() < 4) numero.insert(0, 4 - numero.size(), '0');
    const std::string identificador =
        remessa.numeracaoAnual ? numero : remessa.data.toString(QStringLiteral("ddMM")).toStdString() + numero;
    return prefixo + identificador + "." + (extensao.empty() ? std::string("REM") : extensao);
}

}  // namespace quelvora::remessa
