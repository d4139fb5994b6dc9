// The list dataset of remittances: its provider, flags and identifiers; a new record's values; the
// save rule; and the sweep of today's empty remittances.
#include <QDate>

#include "data/banco.hpp"
#include "data/provedor_sql.hpp"
#include "remittance/identificadores.hpp"
#include "remittance/lista_remessas.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::remessa {

namespace r = data::remessas;
using dataset::ClientDataSet;
using dataset::ProviderFlag;

namespace {

// Columns the list reads but that are not among the table's own fields; criaLista gives each of
// them an empty set of provider flags, unlike the remittance's stored columns.
const QStringList kCalculados{"NUMERO_CONTA",
                              "NOME_CONTA_CORRENTE",
                              "NUMERACAO_REMESSA_ANUAL",
                              "DESC_TIPO_REMESSA",
                              "TITULOS",
                              "VALOR_AGREGADO",
                              "REMESSA_PARAMETRO_COBRANCA",
                              "IDENTIFICADOR_REMESSA",
                              "IDENTIFICADOR_REMESSA_SEM_EXT"};

// Reads a numeric field from a row's value array by name; a field the dataset lacks (index below
// 0) gives 0 instead of indexing with -1.
double valor(const ClientDataSet& ds, const QString& campo, const dataset::Values& v) {
    const int i = ds.fieldIndex(campo);
    return i < 0 ? 0 : v.value(i).toDouble();
}

// The year whose numbering a remittance follows when its account numbers by year.
std::optional<int> anoDaNumeracao(const QString& c, double conta, const QDateTime& data) {
    // Only an account whose numeracaoAnual is exactly 1 numbers by year; a missing account or any
    // other value gives no year, and the number is then checked without one.
    const auto dados = r::leConta(c, conta);
    if (!dados || dados->numeracaoAnual != 1) return std::nullopt;
    return data.date().year();
}

// A new remittance is written under the account's lock; when a colleague took its number since it
// was proposed, it gets the next free one.
void insereComNumero(const QString& c, const ClientDataSet& ds, dataset::UpdateItem& item,
                     const std::function<void()>& insere) {
    const int iNumero = ds.fieldIndex("NUMERO_REMESSA");
    const double conta = item.newValues.value(ds.fieldIndex("SEQUENCIAL_CONTA_CORRENTE")).toDouble();
    const double empresa = item.newValues.value(ds.fieldIndex("CODIGO_EMPRESA")).toDouble();
    const double chave = item.newValues.value(ds.fieldIndex("SEQUENCIAL_REMESSA")).toDouble();
    // The lock, the number check, the insert and the commit all run inside this one write
    // transaction; if `insere` throws, `confirma` is never reached.
    data::TransacaoEscrita t(c);
    r::travaConta(c, conta);
    const auto ano = anoDaNumeracao(c, conta, item.newValues.value(ds.fieldIndex("DATA")).toDateTime());
    // When the proposed number is already in use for the company, account and year, it is replaced
    // by the next free one before the row is written; the number preencheNova proposed is only a
    // suggestion until this point.
    if (r::numeroEmUso(c, empresa, conta, item.newValues.value(iNumero).toDouble(), ano, chave))
        item.newValues[iNumero] = r::proximoNumero(c, empresa, conta, ano);
    insere();
    t.confirma();
}

}  // namespace

ClientDataSet* ListaRemessas::criaLista(QObject* dono) const {
    auto* ds = new ClientDataSet(QStringLiteral("Main_CDS"), dono);
    auto provedor = std::make_shared<data::ProvedorSql>(m_conexao, r::sqlLista(), r::kTabelaRemessa);
    // Every insert the provider makes goes through insereComNumero, which gets the provider's own
    // insert as `insere` and calls it only after the number check.
    provedor->aoInserir = [c = m_conexao, ds](dataset::UpdateItem& item,
                                              const std::function<void()>& insere) {
        insereComNumero(c, *ds, item, insere);
    };
    ds->setProvider(provedor);
    ds->setKeyFields({"SEQUENCIAL_REMESSA"});
    for (const QString& f : kCalculados) ds->setProviderFlags(f, {});
    // Recomputes both identifiers on each read from bank, number, date and the annual flag; the
    // flag is true only when NUMERACAO_REMESSA_ANUAL is present and equals 0, so a null counts as
    // false (e.g. value 0 gives true, null or 1 gives false).
    ds->onCalcFields = [](const ClientDataSet& d, dataset::Values& v) {
        const DadosIdentificador id{static_cast<int>(valor(d, "CODIGO_BANCO", v)),
                                    static_cast<qint64>(valor(d, "NUMERO_REMESSA", v)),
                                    v.value(d.fieldIndex("DATA")).toDateTime(),
                                    !v.value(d.fieldIndex("NUMERACAO_REMESSA_ANUAL")).isNull() &&
                                        valor(d, "NUMERACAO_REMESSA_ANUAL", v) == 0};
        v[d.fieldIndex("IDENTIFICADOR_REMESSA")] = IdentificadorRemessa(id);
        v[d.fieldIndex("IDENTIFICADOR_REMESSA_SEM_EXT")] = IdentificadorRemessaSemExt(id);
    };
    ds->setDisplay("SEQUENCIAL_REMESSA", "Chave");
    ds->setDisplay("DATA", "Data", "dd/mm/yyyy hh:nn");
    ds->setDisplay("NUMERO_REMESSA", "Remessa");
    ds->setDisplay("DESC_TIPO_REMESSA", "Tipo Remessa");
    ds->setDisplay("TITULOS", "Títulos");
    ds->setDisplay("NOME_ARQUIVO", "Arquivo");
    ds->setDisplay("DATA_ENVIO", "Data Envio", "dd/mm/yyyy");
    ds->setDisplay("USUARIO", "Usuário");
    // These fields stay in the dataset labelled with their own names and get false as the last
    // setDisplay argument, unlike the columns above.
    for (const char* f : {"CODIGO_EMPRESA", "CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE", "ID_LAYOUT_REM",
                          "SITUACAO", "ARQUIVO", "MENSAGEM", "NUMERO_CONTA", "NOME_CONTA_CORRENTE",
                          "NUMERACAO_REMESSA_ANUAL", "VALOR_AGREGADO", "REMESSA_PARAMETRO_COBRANCA",
                          "IDENTIFICADOR_REMESSA", "IDENTIFICADOR_REMESSA_SEM_EXT"})
        ds->setDisplay(QString::fromLatin1(f), QString::fromLatin1(f), {}, false);
    return ds;
}

double ListaRemessas::preencheNova(ClientDataSet& lista, double banco, double empresa,
                                   double contaDaNumeracao) const {
    const QSqlDatabase db = data::conexao(m_conexao);
    // The key comes from the ZORFA_FIN.SQ_REMESSA sequence and the date from the server's clock,
    // not the workstation's.
    lista.setValue("SEQUENCIAL_REMESSA", sessao::ProximoSequencial(db, "ZORFA_FIN.SQ_REMESSA"));
    lista.setValue("CODIGO_BANCO", banco);
    lista.setValue("CODIGO_EMPRESA", empresa);
    lista.setValue("DATA", sessao::DataHoraServidor(db));
    // Proposed without a year; insereComNumero checks it again under the account's lock when the
    // row is written.
    const double numero = r::proximoNumero(m_conexao, empresa, contaDaNumeracao);
    lista.setValue("NUMERO_REMESSA", numero);
    // Starting the counts at 0 makes a new remittance count as empty for
    // verificaEDeletaRemessasZeradas until instructions or parameters are added.
    for (const char* contagem : {"TITULOS", "VALOR_AGREGADO", "REMESSA_PARAMETRO_COBRANCA"})
        lista.setValue(contagem, 0);
    return numero;
}

bool ListaRemessas::regraGravacao(ClientDataSet& lista, const QString& numeroDigitado, double empresa) const {
    const int banco = lista.value("CODIGO_BANCO").toInt();
    const QDateTime data = lista.value("DATA").toDateTime();
    const double chave = lista.value("SEQUENCIAL_REMESSA").toDouble();
    // The counter is the bank's other remittances on that date plus one: with 2 already there,
    // this one gets 3.
    const int contador = r::remessasDoDia(m_conexao, banco, data, chave) + 1;
    // Overwrites the identifier that onCalcFields also sets on each read.
    lista.setValue("IDENTIFICADOR_REMESSA", IdentificadorGravacao(banco, data, contador));
    // The bank is stored as the company's default before the account check, so this happens even
    // when the rule returns false.
    r::gravaBancoPadrao(m_conexao, lista.value("CODIGO_EMPRESA").toDouble(), banco);
    // An account already set (not null and not 0) is kept; only otherwise is the typed number
    // looked up.
    if (!lista.value("SEQUENCIAL_CONTA_CORRENTE").isNull() &&
        lista.value("SEQUENCIAL_CONTA_CORRENTE").toDouble() != 0)
        return true;
    // The typed number is trimmed; when no account matches, the row is left without one and the
    // save is refused.
    const auto conta = r::contaParaGravacao(m_conexao, banco, numeroDigitado.trimmed(), empresa);
    if (!conta) return false;
    lista.setValue("SEQUENCIAL_CONTA_CORRENTE", *conta);
    return true;
}

bool ListaRemessas::verificaEDeletaRemessasZeradas(ClientDataSet& lista) const {
    const QSqlDatabase db = data::conexao(m_conexao);
    // Rows are collected with InsereClausulaIn under the same number 22 that is cleared here and
    // after the delete.
    sessao::LimpaClausulaIn(db, 22);
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    bool marcou = false;
    for (int i = 0; i < lista.recordCount(); ++i) {
        const auto v = [&](const char* campo) { return lista.valueAt(i, lista.fieldIndex(campo)); };
        // A remittance with any instruction or collection parameter is never marked.
        if (v("TITULOS").toInt() != 0 || v("REMESSA_PARAMETRO_COBRANCA").toInt() != 0) continue;
        // Dates are compared as dd/MM/yyyy text against the workstation's current date, so only
        // today's rows are marked.
        if (v("DATA").toDateTime().toString("dd/MM/yyyy") != hoje) continue;
        sessao::InsereClausulaIn(db, 22, v("SEQUENCIAL_REMESSA").toDouble());
        marcou = true;
    }
    lista.refresh();
    int apagadas = 0;
    if (marcou) {
        try {
            // A failure of the delete is swallowed and leaves `apagadas` at 0, so the method then
            // returns false.
            apagadas = r::apagaRemessasVazias(m_conexao, QDate::currentDate());
        } catch (const std::exception&) {
            // The sweep is a courtesy: when the delete fails the list simply still shows them.
        }
        sessao::LimpaClausulaIn(db, 22);
    }
    sessao::LimpaClausulaIn(db, 22);
    // True only when the delete reports at least one removed row; marking alone is not enough.
    return apagadas > 0;
}

}  // namespace quelvora::remessa
