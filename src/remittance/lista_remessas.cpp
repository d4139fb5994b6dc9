// The remittance list's rules on the session's connection.
#include "remittance/lista_remessas.hpp"

#include "data/banco.hpp"
#include "data/provedor_sql.hpp"
#include "remittance/identificadores.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::remessa {

namespace r = data::remessas;
using dataset::ClientDataSet;

// Every query of the list runs on this named connection.
ListaRemessas::ListaRemessas(QString conexao) : m_conexao(std::move(conexao)) {}

QVector<Empresa> ListaRemessas::empresas() const {
    return r::empresasPermitidas(m_conexao);
}

double ListaRemessas::empresaAtual() const {
    return static_cast<double>(sessao::EmpresaAtual(data::conexao(m_conexao)));
}

QDateTime ListaRemessas::dataHoraServidor() const {
    return sessao::DataHoraServidor(data::conexao(m_conexao));
}

Resolucao ListaRemessas::resolveConta(double empresa, const QString& numero) const {
    // The count decides first: 0 gives Nenhuma, more than 1 gives Duplicada, so the key lookup
    // runs only when exactly one active account matches.
    const int n = r::contaContasAtivas(m_conexao, empresa, numero);
    if (n == 0) return {ResultadoConta::Nenhuma, std::nullopt};
    if (n > 1) return {ResultadoConta::Duplicada, std::nullopt};
    // The company is written into the filter with no decimals: 3.0 becomes "3".
    const auto chave = sessao::BuscaValor(
        data::conexao(m_conexao), "ZORFA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA",
        numero, "ATIVA = 'S' AND CODIGO_EMPRESA = " + QString::number(empresa, 'f', 0).toStdString());
    // NaoEncontrada covers the case where the count saw one account but the key lookup or leConta
    // then finds none.
    if (!chave) return {ResultadoConta::NaoEncontrada, std::nullopt};
    auto dados = r::leConta(m_conexao, chave->toDouble());
    if (!dados) return {ResultadoConta::NaoEncontrada, std::nullopt};
    return {ResultadoConta::Encontrada, dados};
}

std::optional<Conta> ListaRemessas::conta(double sequencial) const {
    return r::leConta(m_conexao, sequencial);
}

ConsultaPesquisa ListaRemessas::pesquisaContas(double empresa,
                                               const std::optional<QString>& numeroDuplicado) const {
    // No connection is passed here; the search gets the chosen company and the session's current
    // one.
    return r::pesquisaContas(empresa, empresaAtual(), numeroDuplicado);
}

QVector<double> ListaRemessas::sequenciaisDaConta(double empresa, const QString& numero) const {
    return r::contasAtivas(m_conexao, empresa, numero);
}

void ListaRemessas::defineParametros(ClientDataSet& lista, double conta, double empresa, double banco) {
    lista.setParam("SEQUENCIAL_CT_CORRENTE", conta);
    lista.setParam("EMPRESA", empresa);
    lista.setParam("CODIGO_BANCO", banco);
}

bool ListaRemessas::possuiInstrucoes(double remessa) const {
    return r::instrucoesDaRemessa(m_conexao, remessa) > 0;
}

RelatorioRemessa ListaRemessas::relatorio(double remessa) const {
    RelatorioRemessa rel;
    rel.cabecalho = r::cabecalhoRelatorio(m_conexao, remessa);
    rel.linhas = r::linhasRelatorio(m_conexao, remessa);
    // Value and rebate totals are summed on the client from the report lines.
    for (const auto& l : rel.linhas) {
        rel.totalValor += l.valor;
        rel.totalAbatimento += l.abatimento;
    }
    const QSqlDatabase db = data::conexao(m_conexao);
    rel.usuario = sessao::UsuarioAtual(db);
    // A company without a logo gives an empty byte array.
    rel.logotipo = sessao::LogotipoEmpresa(db).value_or(QByteArray());
    return rel;
}

}  // namespace quelvora::remessa
