// The PlugBoleto wizard's additions, removals, finish and undo.
#include "remittance/assistente_plugboleto.hpp"

#include "data/banco.hpp"
#include "data/detalhe_remessa.hpp"
#include "data/remessas.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::remessa {
namespace {

namespace dp = data::plugboleto;
namespace dd = data::detalhe;
using Campo = AvisoAssistente::Campo;

// Keys are written with no decimals and never in exponent form. For example, 1234567.0 gives
// "1234567", where the default format would give "1.23457e+06".
QString chave(double v) { return QString::number(v, 'f', 0); }

}  // namespace

AssistentePlugBoleto::AssistentePlugBoleto(QString conexao, ContaAssistente conta)
    : m_conexao(std::move(conexao)), m_conta(conta) {
    const QSqlDatabase db = data::conexao(m_conexao);
    // Keys 77 and 99 start empty here, so they hold only the remittances this wizard inserts.
    sessao::LimpaClausulaIn(db, 77);
    sessao::LimpaClausulaIn(db, 99);
}

AssistentePlugBoleto::~AssistentePlugBoleto() {
    // A finished wizard keeps its remittances. Any other exit undoes them, and errors are
    // swallowed because a destructor must not throw.
    if (m_concluiu) return;
    try {
        DesfazRemessas();
    } catch (...) {  // the connection is gone: nothing can be undone
    }
}

// Fills the bank and company search lists (keys 1 and 2) for the account's bank and company.
void AssistentePlugBoleto::paginaMostrada() { dd::preparaPesquisas(m_conexao, m_conta.banco, m_conta.empresa); }

std::optional<AvisoAssistente> AssistentePlugBoleto::ValidaFiltros(const FiltrosAssistente& f) const {
    // Checks run in a fixed order and the first refusal is returned, so at most one field is
    // flagged. In period mode both dates must be valid before their order is compared.
    if (f.modo == ModoAssistente::Periodo) {
        if (!f.inicial.isValid() || !f.final.isValid())
            return AvisoAssistente{QStringLiteral("É necessário informar a data Inicial e Final."), QStringLiteral("Atenção"), Campo::Datas};
        if (f.inicial > f.final)
            return AvisoAssistente{QStringLiteral("A Data Inicial não pode ser maior que a final."), QStringLiteral("Atenção"),
                                   Campo::DataInicial};
    }
    if (f.modo == ModoAssistente::Titulo && f.titulo.trimmed().isEmpty())
        return AvisoAssistente{QStringLiteral("É necessário informar o título Avulso para continuar."), QStringLiteral("Atenção"),
                               Campo::Titulo};
    if (f.modo == ModoAssistente::Bordero && f.bordero.trimmed().isEmpty())
        return AvisoAssistente{QStringLiteral("É necessário informar o título Bordero para continuar."), QStringLiteral("Atenção"),
                               Campo::Bordero};
    if (f.especieMarcada && f.especie.trimmed().isEmpty())
        return AvisoAssistente{QStringLiteral("É necessário informar a Espécie para continuar."), QStringLiteral("Atenção"),
                               Campo::Especie};
    return std::nullopt;
}

std::optional<AvisoAssistente> AssistentePlugBoleto::AdicionaInstrucoes(const FiltrosAssistente& f) {
    // The list is emptied before validation, so a refused call leaves listaRemessas empty.
    // m_criadas keeps every earlier call's remittances so Remove can still reach them.
    m_lista.clear();
    if (auto aviso = ValidaFiltros(f)) return aviso;
    const QVector<double> codigos = dp::codigosPlugBoleto(m_conexao);
    // The kind is checked against the database only after the plain field checks have passed.
    if (f.especieMarcada && !dd::especieExiste(m_conexao, f.especie.trimmed()))
        return AvisoAssistente{QStringLiteral("Espécie inexistente !"), QStringLiteral(".:: Erro ::."), Campo::Especie};
    const QDate hoje = QDate::currentDate();
    dd::CriteriosAdicao k;
    k.conta = m_conta.conta;
    k.banco = m_conta.banco;
    k.empresaRemessa = k.empresaSelecionada = m_conta.empresa;
    k.dataRemessa = hoje;
    k.inicial = f.inicial;
    k.final = f.final;
    k.numeroTitulo = f.titulo.trimmed();
    k.bordero = f.bordero.trimmed().toDouble();
    if (f.especieMarcada) k.especie = f.especie.trimmed();
    // A single title is checked with the first instruction code. More than one account across the
    // title and the remittance is refused before anything is inserted.
    if (f.modo == ModoAssistente::Titulo && !codigos.isEmpty()) {
        k.instrucaoAtual = chave(codigos.first());
        if (dd::contasDoTituloEDaRemessa(m_conexao, k) > 1)
            return AvisoAssistente{QStringLiteral("A conta da instrução a ser inserida é diferente das que já foram inseridas !"),
                                   QStringLiteral(".:: Erro ::."), Campo::Titulo};
    }
    // A batch text that does not read as a number gives 0, so "abc" is refused here like a blank
    // one.
    if (f.modo == ModoAssistente::Bordero && k.bordero == 0)
        return AvisoAssistente{QStringLiteral("Borderô não informado!"), QStringLiteral("Atenção"), Campo::Bordero};
    const bool anual = dp::numeracaoAnual(m_conexao, m_conta.conta);
    const QSqlDatabase db = data::conexao(m_conexao);
    for (double codigo : codigos) {
        // One code's remittance is created, filled, and dropped again when nothing went into it, as a unit.
        data::TransacaoEscrita t(m_conexao);
        const double numero = data::remessas::proximoNumero(m_conexao, m_conta.empresa, m_conta.conta,
                                                            anual ? std::optional<int>(hoje.year()) : std::nullopt);
        const double remessa = dd::insereRemessa(m_conexao, m_conta.empresa, m_conta.banco, m_conta.conta, numero);
        // Each new remittance's key goes to 99 and its number to 77 before it is filled.
        sessao::InsereClausulaIn(db, 99, remessa);
        sessao::InsereClausulaIn(db, 77, numero);
        k.remessa = remessa;
        k.instrucaoAtual = chave(codigo);
        // The cast keeps the mode's number (1 to 5), so it relies on dd::ModoAdicao giving the
        // same numbers to the same modes.
        dd::adicionaInstrucoes(m_conexao, static_cast<dd::ModoAdicao>(f.modo), k);
        if (!dp::remessaPossuiInstrucoes(m_conexao, remessa)) dp::excluiRemessa(m_conexao, remessa);
        t.confirma();
        m_lista << chave(remessa);
        m_criadas << remessa;
    }
    return std::nullopt;
}

QVector<LinhaAssistente> AssistentePlugBoleto::instrucoes() const { return dp::instrucoesAssistente(m_conexao); }

std::optional<AvisoAssistente> AssistentePlugBoleto::Remove(const QVector<double>& instrucoes) {
    // Every instruction is checked before any is removed. One already sent refuses the whole call
    // and leaves the database untouched.
    for (double i : instrucoes)
        if (dp::instrucaoEnviada(m_conexao, i))
            return AvisoAssistente{"Não é permitida a exclusão da instrução " + chave(i) + " pois já foi gerado o arquivo!",
                                   QStringLiteral(".::Atenção::."), Campo::Nenhum};
    // The chosen instructions are listed under key 0, removed, and the list is cleared, in that
    // order.
    dd::listaParaRemocao(m_conexao, instrucoes);
    dd::removeInstrucoes(m_conexao, std::nullopt);
    dd::limpaRemocao(m_conexao);
    // The wizard's remittances left without instructions go away (only its own).
    for (double r : m_criadas)
        if (!dp::remessaPossuiInstrucoes(m_conexao, r)) dp::excluiRemessa(m_conexao, r);
    return std::nullopt;
}

QVector<RemessaGerada> AssistentePlugBoleto::remessasGeradas() const {
    return dp::remessasGeradas(m_conexao, m_conta.conta, m_conta.empresa);
}

void AssistentePlugBoleto::Concluir() {
    // The flag is set first, so the destructor does not undo even if clearing the keys below
    // throws.
    m_concluiu = true;
    const QSqlDatabase db = data::conexao(m_conexao);
    sessao::LimpaClausulaIn(db, 77);
    sessao::LimpaClausulaIn(db, 99);
}

void AssistentePlugBoleto::DesfazRemessas() {
    {
        // The undo has its own transaction, confirmed before the keys and lists are cleared. If it
        // throws, keys 99 and 77 and both lists stay as they were.
        data::TransacaoEscrita t(m_conexao);
        dp::desfazRemessasChave99(m_conexao);
        t.confirma();
    }
    const QSqlDatabase db = data::conexao(m_conexao);
    sessao::LimpaClausulaIn(db, 77);
    sessao::LimpaClausulaIn(db, 99);
    m_criadas.clear();
    m_lista.clear();
}

}  // namespace quelvora::remessa
