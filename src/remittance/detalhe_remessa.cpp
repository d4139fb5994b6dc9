// The remittance detail's rules on the session's connection.
#include "remittance/detalhe_remessa.hpp"

#include "data/banco.hpp"
#include "data/provedor_sql.hpp"
#include "data/remessas.hpp"
#include "quelvora/erros.hpp"

#include <memory>

namespace quelvora::remessa {

namespace d = data::detalhe;
using dataset::ClientDataSet;

namespace {

// A visible column: field name, caption and display format, where an empty format means none.
struct Coluna {
    const char *campo, *rotulo, *formato;
};
// The instruction grid's visible columns with their captions. Dates show as day/month/year and the
// value with thousands separators and two decimals.
constexpr Coluna kColunas[] = {
    {"SELECIONA", "Excluir", ""},
    {"NUMERO_TITULO", "No. Título", ""},
    {"CODIGO_ESPECIE", "Espécie", ""},
    {"RAZAO_SOCIAL", "Sacado", ""},
    {"DATA_EMISSAO", "Emissão", "dd/mm/yyyy"},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencimento", "dd/mm/yyyy"},
    {"SITUACAO", "Situação", ""},
    {"VALOR", "Valor Título", "###,###,##0.00"},
    {"DESCRICAO", "Instrução", ""},
    {"NUMERO_TITULO_BANCO", "Número Título Banco", ""},
    {"NOSSO_NUMERO_BCOCORRESPONDENTE", "Nosso Nº Corresp.", ""},
    {"CONTA_CORRENTE_TITULO", "Conta Corrente", ""},
    {"SEQUENCIAL_BORDERO", "Borderô", ""},
    {"ID_ESPECIE_COBRANCA", "Código", ""},
    {"DESCRICAO_ESPECIE_COBRANCA", "Espécie de Cobrança", ""},
};
// Fields that stay in the rows but are hidden from the grid.
constexpr const char* kOcultas[] = {"SEQUENCIAL_INSTRUCAO_RECEBER", "SEQUENCIAL_REMESSA", "CODIGO_INSTRUCAO_COBRANCA",
                                    "SEQUENCIAL_TITULO_RECEBER",    "DATA",               "USUARIO",
                                    "COMPLEMENTO",                  "ID_INTEGRACAO_PLUGBOLETO", "CODIGO_EMPRESA",
                                    "HOMOLOGACAO"};

// A refused adding with its reason and zero instructions added.
ResultadoAdicao falha(FalhaAdicao f, const QString& m) {
    return {f, m, 0};
}

}  // namespace

DetalheRemessa::DetalheRemessa(QString conexao) : m_conexao(std::move(conexao)) {}

// The new dataset belongs to `dono` and is not opened here. Its provider pairs the instruction
// query with the instruction table's name. Captions are applied first, then the hidden fields.
ClientDataSet* DetalheRemessa::criaInstrucoes(QObject* dono) const {
    auto* ds = new ClientDataSet(QStringLiteral("CDS_InstrucaoTitulo"), dono);
    ds->setProvider(std::make_shared<data::ProvedorSql>(m_conexao, d::sqlInstrucoes(),
                                                        QStringLiteral("ZORFA_FIN.INSTRUCAO_TITULO")));
    for (const Coluna& c : kColunas) ds->setDisplay(c.campo, QString::fromUtf8(c.rotulo), QString::fromUtf8(c.formato));
    for (const char* c : kOcultas) ds->setDisplay(c, {}, {}, false);
    return ds;
}

// The summary is built on the summary query with an empty table name. Quantity shows as a whole
// number and value with two decimals.
ClientDataSet* DetalheRemessa::criaResumo(QObject* dono) const {
    auto* ds = new ClientDataSet(QStringLiteral("CDS_Resumo"), dono);
    ds->setProvider(std::make_shared<data::ProvedorSql>(m_conexao, d::sqlResumo(), QString()));
    ds->setDisplay("INSTRUCAO", QStringLiteral("Instrução"));
    ds->setDisplay("DESCRICAO", QStringLiteral("Descrição"));
    ds->setDisplay("QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral("#,0"));
    ds->setDisplay("VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"));
    return ds;
}

// Closing first makes the new parameter take effect. Reopening runs the query again for that
// remittance.
void DetalheRemessa::abre(ClientDataSet& ds, double remessa) {
    ds.close();
    ds.setParam("SEQUENCIAL_REMESSA", remessa);
    ds.open();
}

std::optional<Cabecalho> DetalheRemessa::cabecalho(double remessa) const {
    return d::leCabecalho(m_conexao, remessa);
}

bool DetalheRemessa::permiteDesfazer() const {
    try {
        // A missing value counts as 0, so only a stored 1 allows undoing.
        return d::permiteDesfazer(m_conexao).value_or(0) == 1;
    } catch (const Erro&) {
        return false;  // no employee register in this database: the button stays hidden
    }
}

// A generated remittance enables only undo. An ungenerated one enables generate and include, and
// enables both removals only when it has rows. The undo button's visibility depends only on
// `permite`.
EstadoDetalhe DetalheRemessa::estado(bool gerada, bool temLinhas, bool permite) {
    EstadoDetalhe e;
    e.gerar = !gerada;
    e.incluir = !gerada;
    e.excluir = e.excluirTodos = !gerada && temLinhas;
    e.desfazer = gerada;
    e.desfazerVisivel = permite;
    return e;
}

QString DetalheRemessa::tipoRemessaConta(double conta) const {
    return d::tipoRemessaConta(m_conexao, conta);
}

std::optional<int> DetalheRemessa::layoutConta(double conta) const {
    return d::layoutConta(m_conexao, conta);
}

bool DetalheRemessa::bancoConfigurado(double banco) const {
    return d::bancoConfigurado(m_conexao, banco);
}

QStringList DetalheRemessa::falhas(double remessa) const {
    return d::falhas(m_conexao, remessa);
}

bool DetalheRemessa::regraConta(ClientDataSet& lista, const QString& numeroConta, double empresa,
                                double numeroDaLista) const {
    // Only a row being inserted is touched. Editing an existing remittance keeps its account and
    // number and passes.
    if (lista.state() != dataset::DataSetState::Insert) return true;
    const double banco = lista.value("CODIGO_BANCO").toDouble();
    double conta = lista.value("SEQUENCIAL_CONTA_CORRENTE").toDouble();
    // With no account chosen, the trimmed number is looked up and only matches of the row's bank
    // are kept. Two matches refuse; none leaves the account at 0.
    if (conta <= 0) {
        QVector<double> achadas;
        for (const auto& c : d::contasPorNumero(m_conexao, numeroConta.trimmed()))
            if (c.banco == banco) achadas << c.sequencial;
        if (achadas.size() > 1) return false;
        if (!achadas.isEmpty()) conta = achadas.first();
    }
    if (conta > 0) lista.setValue("SEQUENCIAL_CONTA_CORRENTE", conta);
    // With no account found, or an account without yearly numbering, the list's number is used.
    // Yearly numbering asks for the next number in the year of the row's DATA.
    const auto dados = conta > 0 ? data::remessas::leConta(m_conexao, conta) : std::nullopt;
    if (dados && dados->numeracaoAnual == 1)
        lista.setValue("NUMERO_REMESSA", data::remessas::proximoNumero(m_conexao, empresa, conta,
                                                                       lista.value("DATA").toDateTime().date().year()));
    else
        lista.setValue("NUMERO_REMESSA", numeroDaLista);
    return true;
}

ResultadoRemocao DetalheRemessa::removeSelecionadas(double remessa, const QVector<double>& instrucoes) const {
    ResultadoRemocao r;
    if (instrucoes.isEmpty()) return r;
    const auto h = d::leCabecalho(m_conexao, remessa);
    // A remittance with a send date is already generated, so removal is refused. The message shows
    // the first selected id without decimals, for example 1234.0 as "1234".
    if (h && h->dataEnvio.isValid()) {
        // Checked before any key is written: a refused removal leaves no marks behind for a later one.
        d::limpaRemocao(m_conexao);
        r.cancelada = true;
        r.mensagem = QStringLiteral("Não é permitida a exclusão da instrução %1 pois já foi gerado o arquivo!")
                         .arg(QString::number(instrucoes.first(), 'f', 0));
        return r;
    }
    // The steps from listing to clearing run inside `t` and are committed only at `confirma`.
    data::TransacaoEscrita t(m_conexao);
    // Order matters: the selected ids go into the key set, related instructions are found against
    // it, and those are taken out before the removal runs.
    d::listaParaRemocao(m_conexao, instrucoes);
    const QVector<d::Relacionada> rel = d::relacionadas(m_conexao, remessa);
    if (!rel.isEmpty()) {
        QStringList linhas;
        QVector<double> chaves;
        for (const auto& x : rel) {
            linhas << QStringLiteral("Código Instrução %1 do Título %2").arg(x.codigo, x.titulo);
            chaves << x.instrucao;
        }
        r.mensagem = QStringLiteral(
                         "Não é permitido excluir a instrução pois existem outras relacionadas nesta remessa. "
                         "Por favor verifique!\r") +
                     linhas.join('\r');
        d::retiraDaRemocao(m_conexao, chaves);
    }
    // For example, 5 selected with 2 related kept reports 3 removed.
    r.removidas = static_cast<int>(instrucoes.size() - rel.size());
    // No remittance is passed here, unlike removeTodas, so the removal works on the ids left in
    // the key set.
    d::removeInstrucoes(m_conexao, std::nullopt);
    // Clearing the key set leaves no marks for a later removal.
    d::limpaRemocao(m_conexao);
    t.confirma();
    return r;
}

void DetalheRemessa::removeTodas(double remessa) const {
    d::removeInstrucoes(m_conexao, remessa);
}

void DetalheRemessa::desfaz(double remessa) const {
    d::desfazRemessa(m_conexao, remessa);
}

// Exactly one active account with the trimmed number is needed; none or several raise an error
// naming the number.
double DetalheRemessa::criaRemessa(const QString& numeroConta) const {
    const auto contas = d::contasPorNumero(m_conexao, numeroConta.trimmed());
    if (contas.isEmpty())
        throw Erro(QStringLiteral("Conta corrente %1 não encontrada ou inativa.").arg(numeroConta).toStdString());
    if (contas.size() > 1)
        throw Erro(QStringLiteral("Existem várias contas correntes com o número %1.").arg(numeroConta).toStdString());
    const auto& c = contas.first();
    // Yearly numbering passes the current year. Otherwise no year is given to the numbering.
    const std::optional<int> ano =
        c.numeracaoAnual ? std::optional<int>(QDate::currentDate().year()) : std::nullopt;
    const double numero = data::remessas::proximoNumero(m_conexao, c.empresa, c.sequencial, ano);
    return d::insereRemessa(m_conexao, c.empresa, c.banco, c.sequencial, numero);
}

bool DetalheRemessa::restricaoPlugBoleto(const QString& tipoConta, bool temLinhas) {
    // For example, "PM" or "PA" with rows gives true, while "SM" or an empty remittance gives
    // false.
    return (tipoConta == QLatin1String("PM") || tipoConta == QLatin1String("PA")) && temLinhas;
}

void DetalheRemessa::preparaPesquisas(double banco, double empresa) const {
    d::preparaPesquisas(m_conexao, banco, empresa);
}

PedidoAdicao DetalheRemessa::pedidoDaRemessa(double remessa, ModoAdicao modo) const {
    const auto h = d::leCabecalho(m_conexao, remessa);
    // The missing remittance's number is shown without decimals.
    if (!h) throw Erro(QStringLiteral("A remessa %1 não existe.").arg(remessa, 0, 'f', 0).toStdString());
    PedidoAdicao p;
    p.modo = modo;
    p.remessa = remessa;
    p.conta = h->conta;
    p.banco = h->banco;
    p.empresaRemessa = p.empresaSelecionada = h->empresa;
    // The date range starts and ends on the remittance's own date.
    p.dataRemessa = p.inicial = p.final = h->data.date();
    p.tipoConta = h->tipoRemessa;
    // A temporary dataset that is freed on return. After opening, its current row is the first,
    // which supplies the current instruction.
    std::unique_ptr<ClientDataSet> linhas(criaInstrucoes(nullptr));
    abre(*linhas, remessa);
    p.remessaTemLinhas = !linhas->isEmpty();
    if (p.remessaTemLinhas) p.instrucaoAtual = linhas->value("CODIGO_INSTRUCAO_COBRANCA").toString();
    return p;
}

QString DetalheRemessa::sqlPesquisaContas() {
    return d::sqlPesquisaContas();
}

QString DetalheRemessa::sqlPesquisaTitulos() {
    return d::sqlPesquisaTitulos();
}

QString DetalheRemessa::sqlPesquisaEspecies() {
    return d::sqlPesquisaEspecies();
}

QString DetalheRemessa::sqlPesquisaBorderos() {
    return d::sqlPesquisaBorderos();
}

ResultadoAdicao DetalheRemessa::adiciona(const PedidoAdicao& p) const {
    // The species is checked only when one was ticked.
    if (p.especie && !d::especieExiste(m_conexao, *p.especie))
        return falha(FalhaAdicao::EspecieInexistente, QStringLiteral("Espécie inexistente !"));
    const bool plugBoleto = restricaoPlugBoleto(p.tipoConta, p.remessaTemLinhas);
    d::CriteriosAdicao k;
    k.remessa = p.remessa;
    k.conta = p.conta;
    k.banco = p.banco;
    k.empresaRemessa = p.empresaRemessa;
    k.empresaSelecionada = p.empresaSelecionada;
    k.dataRemessa = p.dataRemessa;
    k.inicial = p.inicial;
    k.final = p.final;
    k.numeroTitulo = p.numeroTitulo.trimmed();
    k.especie = p.especie;
    // The current instruction is passed on only under the PlugBoleto restriction; otherwise it
    // stays empty.
    if (plugBoleto) k.instrucaoAtual = p.instrucaoAtual;
    if (p.modo == ModoAdicao::Bordero) {
        // Border mode needs a number: a blank entry gives BorderoNaoInformado, and text such as
        // "12a" gives BorderoInvalido.
        if (p.bordero.trimmed().isEmpty())
            return falha(FalhaAdicao::BorderoNaoInformado, QStringLiteral("Borderô não informado!"));
        bool ok = false;
        k.bordero = p.bordero.trimmed().toDouble(&ok);
        if (!ok)
            return falha(FalhaAdicao::BorderoInvalido,
                         QStringLiteral("'%1' não é um número de borderô válido.").arg(p.bordero.trimmed()));
    }
    // In title mode, when the remittance already has rows and the title's and the remittance's
    // instructions span more than one account, the adding is refused.
    if (p.modo == ModoAdicao::Titulo && p.remessaTemLinhas && d::contasDoTituloEDaRemessa(m_conexao, k) > 1)
        return falha(FalhaAdicao::ContaDiferente,
                     QStringLiteral("A conta da instrução a ser inserida é diferente das que já foram inseridas !"));
    ResultadoAdicao r;
    // The count of instructions the mode's update added to the remittance.
    r.adicionadas = d::adicionaInstrucoes(m_conexao, p.modo, k);
    return r;
}

}  // namespace quelvora::remessa
