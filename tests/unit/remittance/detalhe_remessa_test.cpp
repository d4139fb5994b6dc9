// The remittance detail's rules on the demo database's adding cases (account "0033333"): which
// instructions each selection mode takes, two users adding at once, the rows shown against the
// rows sent, removing through the key set, a refused removal leaving no marks, and a failing
// statement leaving the remittance as it was.
#include "remittance/detalhe_remessa.hpp"

#include <gtest/gtest.h>

#include "banco_erp.hpp"
#include "quelvora/erros.hpp"
#include "session/sql.hpp"

using namespace quelvora;
using namespace quelvora::remessa;

namespace {

using Conjunto = QStringList;

// Each test gets a fresh demo database and a DetalheRemessa bound to its connection name.
struct DetalheRemessaTest : ::testing::Test {
    teste::BancoErp banco;
    DetalheRemessa uso{banco.nome()};

    // Builds a request for account 11, bank 237, company 1 and account type "SM", with every date
    // set to today. Each test then changes only the fields its case needs.
    PedidoAdicao pedido(double remessa, ModoAdicao modo) const {
        PedidoAdicao p;
        p.modo = modo;
        p.remessa = remessa;
        p.conta = 11;
        p.banco = 237;
        p.empresaRemessa = p.empresaSelecionada = 1;
        p.dataRemessa = p.inicial = p.final = QDate::currentDate();
        p.tipoConta = QStringLiteral("SM");
        return p;
    }
    // "RG-nn/code" of every instruction in the remittance, in order.
    Conjunto naRemessa(double remessa) const {
        // ORDER BY 1 sorts the text "RG-nn/code", so expected lists must be written in that
        // alphabetical order.
        const data::Tabela t = data::consulta(
            banco.nome(),
            "SELECT T.NUMERO_TITULO || '/' || I.CODIGO_INSTRUCAO_COBRANCA FROM ZORFA_FIN.INSTRUCAO_TITULO I "
            "JOIN ZORFA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER "
            "WHERE I.SEQUENCIAL_REMESSA = :R ORDER BY 1",
            {{"R", remessa}});
        Conjunto r;
        for (const auto& l : t.linhas) r << l[0].toString();
        return r;
    }
    // Keys of one title's instructions in the remittance, in ascending order, as the removal calls
    // take them.
    QVector<double> chaves(double remessa, const QString& titulo) const {
        const data::Tabela t = data::consulta(
            banco.nome(),
            "SELECT I.SEQUENCIAL_INSTRUCAO_RECEBER FROM ZORFA_FIN.INSTRUCAO_TITULO I JOIN ZORFA_FIN.TITULO_RECEBER T "
            "ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER WHERE I.SEQUENCIAL_REMESSA = :R "
            "AND T.NUMERO_TITULO = :T ORDER BY 1",
            {{"R", remessa}, {"T", titulo}});
        QVector<double> r;
        for (const auto& l : t.linhas) r << l[0].toDouble();
        return r;
    }
    // A key-0 row inserted beforehand is expected to be gone after a removal run, whether the
    // removal succeeded, was refused or failed.
    int marcasChave0() const {
        return banco.valor("SELECT COUNT(*) FROM ZORFA.CLAUSULA_IN WHERE CHAVE = 0").toInt();
    }
};

// One selection mode, its filters, and the instructions it should stamp into an empty remittance.
struct CasoModo {
    const char* nome;
    ModoAdicao modo;
    int diasInicio, diasFim;  // "Instruções geradas em": today + these
    const char *titulo, *bordero, *especie;
    Conjunto esperado;
};

// The lists follow the demo data. Todas takes RG-15/42 and RG-25/6, which yesterday-to-today
// leaves out. A start after the end selects nothing. RG-16 asked alone brings instruction 4 along
// with 5, while Todas takes only its 5. Pastas takes RG-10/1, which Todas leaves out.
const CasoModo kModos[] = {
    {"TodasNaoEnviadas", ModoAdicao::Todas, 0, 0, "", "", nullptr,
     {"RG-01/1", "RG-07/2", "RG-08/1", "RG-14/41", "RG-15/42", "RG-16/5", "RG-17/1", "RG-18/1", "RG-19/1",
      "RG-20/1", "RG-21/1", "RG-22/1", "RG-23/1", "RG-24/1", "RG-25/6"}},
    {"TodasDaEspecieNP", ModoAdicao::Todas, 0, 0, "", "", "NP", {"RG-17/1", "RG-18/1"}},
    {"GeradasDeOntemAHoje", ModoAdicao::Periodo, -1, 0, "", "", nullptr,
     {"RG-01/1", "RG-07/2", "RG-08/1", "RG-14/41", "RG-16/5", "RG-17/1", "RG-18/1", "RG-19/1", "RG-20/1", "RG-21/1",
      "RG-22/1", "RG-23/1"}},
    {"GeradasComInicioDepoisDoFim", ModoAdicao::Periodo, 0, -1, "", "", nullptr, {}},
    {"TituloAvulsoComAbatimentoPosterior", ModoAdicao::Titulo, 0, 0, "RG-16", "", nullptr, {"RG-16/4", "RG-16/5"}},
    {"TituloAvulsoDevolvidoSoNoModoTodas", ModoAdicao::Titulo, 0, 0, "RG-25", "", nullptr, {}},
    {"TituloAvulsoVazio", ModoAdicao::Titulo, 0, 0, "", "", nullptr, {}},
    {"TituloAvulsoNaoAprovado", ModoAdicao::Titulo, 0, 0, "RG-02", "", nullptr, {}},
    {"PastasFechadasESemPasta", ModoAdicao::Pastas, 0, 0, "", "", nullptr,
     {"RG-01/1", "RG-07/2", "RG-08/1", "RG-10/1", "RG-14/41", "RG-15/42", "RG-16/5", "RG-17/1", "RG-18/1", "RG-19/1",
      "RG-21/1", "RG-22/1", "RG-23/1", "RG-24/1"}},
    {"Bordero501", ModoAdicao::Bordero, 0, 0, "", "501", nullptr, {"RG-17/1", "RG-18/1"}},
};

// The account is named by its number as the bank writes it, with or without the leading zeros.
TEST_F(DetalheRemessaTest, AContaEhAchadaComOuSemZerosAEsquerda) {
    // Leading zeros and surrounding spaces are ignored when matching, so all three texts name
    // account 11. "3333" names no account and throws Erro.
    for (const char* numero : {"0033333", "33333", " 033333 "}) {
        const double remessa = uso.criaRemessa(numero);
        const data::Tabela t = data::consulta(
            banco.nome(), "SELECT SEQUENCIAL_CONTA_CORRENTE FROM ZORFA_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :R",
            {{"R", remessa}});
        ASSERT_EQ(t.linhas.size(), 1) << numero;
        EXPECT_EQ(t.linhas[0][0].toInt(), 11) << numero;
    }
    EXPECT_THROW(static_cast<void>(uso.criaRemessa("3333")), Erro);
}

class ModosTest : public DetalheRemessaTest, public ::testing::WithParamInterface<CasoModo> {};

// Each case starts from a new, empty remittance. The count returned must match the rows actually
// stamped, not only the rows selected.
TEST_P(ModosTest, AddsExactlyTheEligibleInstructions) {
    const CasoModo& c = GetParam();
    const double remessa = uso.criaRemessa("0033333");
    PedidoAdicao p = pedido(remessa, c.modo);
    p.inicial = QDate::currentDate().addDays(c.diasInicio);
    p.final = QDate::currentDate().addDays(c.diasFim);
    p.numeroTitulo = c.titulo;
    p.bordero = c.bordero;
    if (c.especie) p.especie = QString(c.especie);
    const ResultadoAdicao r = uso.adiciona(p);
    EXPECT_EQ(r.falha, FalhaAdicao::Nenhuma) << r.mensagem.toStdString();
    EXPECT_EQ(naRemessa(remessa), c.esperado);
    EXPECT_EQ(r.adicionadas, c.esperado.size());
    // In Bordero mode both stamped rows must also carry borderô 501.
    if (c.modo == ModoAdicao::Bordero) {
        EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM ZORFA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA = :R "
                              "AND SEQUENCIAL_BORDERO = 501",
                              {{"R", remessa}})
                      .toInt(),
                  2);
    }
}

// Each case's name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(Modos, ModosTest, ::testing::ValuesIn(kModos),
                         [](const auto& i) { return std::string(i.param.nome); });

// These validations come back as messages, not exceptions. A blank borderô counts as not informed,
// and "5O1", with a letter O, gives BorderoInvalido. None of the refused runs stamps a row.
TEST_F(DetalheRemessaTest, ValidationsStopTheRunBeforeAnyChange) {
    const double remessa = uso.criaRemessa("0033333");
    PedidoAdicao p = pedido(remessa, ModoAdicao::Todas);
    p.especie = QStringLiteral("XX");
    EXPECT_EQ(uso.adiciona(p).mensagem, "Espécie inexistente !");
    p = pedido(remessa, ModoAdicao::Bordero);
    p.bordero = QStringLiteral("  ");
    EXPECT_EQ(uso.adiciona(p).mensagem, "Borderô não informado!");
    p.bordero = QStringLiteral("5O1");
    EXPECT_EQ(uso.adiciona(p).falha, FalhaAdicao::BorderoInvalido);
    EXPECT_TRUE(naRemessa(remessa).isEmpty());
}

// With remessaTemLinhas set, a title of another account is refused with ContaDiferente. The
// refusal does not block a later title of the same account.
TEST_F(DetalheRemessaTest, SingleTitleOfAnotherAccountIsRefusedOnceTheRemittanceHasRows) {
    const double remessa = uso.criaRemessa("0033333");
    PedidoAdicao p = pedido(remessa, ModoAdicao::Titulo);
    p.numeroTitulo = QStringLiteral("RG-01");
    ASSERT_EQ(uso.adiciona(p).adicionadas, 1);
    // RG-05 belongs to another account of the same bank.
    banco.exec("UPDATE ZORFA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1 WHERE NUMERO_TITULO = 'RG-05'");
    p.numeroTitulo = QStringLiteral("RG-05");
    p.remessaTemLinhas = true;
    const ResultadoAdicao r = uso.adiciona(p);
    EXPECT_EQ(r.falha, FalhaAdicao::ContaDiferente);
    EXPECT_EQ(r.mensagem, "A conta da instrução a ser inserida é diferente das que já foram inseridas !");
    p.numeroTitulo = QStringLiteral("RG-08");
    EXPECT_EQ(uso.adiciona(p).adicionadas, 1);
    EXPECT_EQ(naRemessa(remessa), (Conjunto{"RG-01/1", "RG-08/1"}));
}

// For a "PM" account whose remittance already has rows and whose current instruction is "6", only
// RG-31/6 is added. restricaoPlugBoleto holds for "PA" with the flag set, and not for "PM" without
// it nor for "SM".
TEST_F(DetalheRemessaTest, PlugBoletoRemittanceKeepsOneInstructionCode) {
    const double remessa = uso.criaRemessa("0044444");
    PedidoAdicao p = pedido(remessa, ModoAdicao::Todas);
    p.conta = 12;
    p.tipoConta = QStringLiteral("PM");
    p.remessaTemLinhas = true;
    p.instrucaoAtual = QStringLiteral("6");
    uso.adiciona(p);
    EXPECT_EQ(naRemessa(remessa), (Conjunto{"RG-31/6"}));
    EXPECT_TRUE(DetalheRemessa::restricaoPlugBoleto("PA", true));
    EXPECT_FALSE(DetalheRemessa::restricaoPlugBoleto("PM", false));
    EXPECT_FALSE(DetalheRemessa::restricaoPlugBoleto("SM", true));
}

// Both sessions create remittances on the same account and get different keys. After the first
// takes all 15 eligible instructions, the second finds none. The UPDATE stamps only rows whose
// SEQUENCIAL_REMESSA is still null, so a row already taken by the other session is skipped.
TEST_F(DetalheRemessaTest, TwoUsersAddingAtOnceNeverShareAnInstruction) {
    auto outro = banco.abreSessao("OUTRO");
    DetalheRemessa usoDoOutro(outro->nomeConexao());
    const double minha = uso.criaRemessa("0033333");
    const double dele = usoDoOutro.criaRemessa("0033333");
    ASSERT_NE(minha, dele);
    const int meus = uso.adiciona(pedido(minha, ModoAdicao::Todas)).adicionadas;
    const int deles = usoDoOutro.adiciona(pedido(dele, ModoAdicao::Todas)).adicionadas;
    EXPECT_EQ(meus, 15);
    EXPECT_EQ(deles, 0);
    EXPECT_EQ(naRemessa(minha).size(), 15);
    // The row being stamped is checked again itself, not only inside the selection.
    const QString sql = data::detalhe::sqlAdicao(ModoAdicao::Todas, false, false);
    EXPECT_TRUE(sql.startsWith("UPDATE /*PRG# 7574*/ ZORFA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = "
                               ":SEQUENCIAL_REMESSA WHERE SEQUENCIAL_REMESSA IS NULL AND"))
        << sql.toStdString();
}

// After all 15 are added, approval is switched on, and the list shows 14 because RG-21's
// instruction is unapproved. The test then checks that the CNAB400 query holds the same approval
// rule, so the rows shown are the rows sent.
TEST_F(DetalheRemessaTest, RowsShownAreTheRowsTheTitleQuerySends) {
    const double remessa = uso.criaRemessa("0033333");
    uso.adiciona(pedido(remessa, ModoAdicao::Todas));
    banco.exec("UPDATE ZORFA.CONFIG_ZORFA SET APROVACAO_PAGAMENTO = 1");
    // The test owns the returned dataset and deletes it once it has read the rows.
    dataset::ClientDataSet* ds = uso.criaInstrucoes(nullptr);
    DetalheRemessa::abre(*ds, remessa);
    QStringList vistos;
    for (int i = 0; i < ds->recordCount(); ++i) vistos << ds->valueAt(i, ds->fieldIndex("NUMERO_TITULO")).toString();
    EXPECT_FALSE(vistos.contains("RG-21"));  // its instruction is not approved
    EXPECT_EQ(vistos.size(), 14);
    delete ds;
    // simplified trims the text and collapses every whitespace run, so line breaks and indentation
    // in the SQL do not affect the contains check.
    const auto normal = [](QString s) { return s.simplified(); };
    EXPECT_TRUE(normal(QString::fromUtf8(sessao::sql::kQryRemessaCNAB400.oracle.data(),
                                         static_cast<qsizetype>(sessao::sql::kQryRemessaCNAB400.oracle.size())))
                    .contains(normal(data::detalhe::regraAprovacao())));
}

// Selecting one of RG-16's two instructions together with RG-01's gives a message naming
// instruction 4 of RG-16. RG-01's row is removed, but both RG-16 rows stay and no key-0 mark is
// left. Selecting both RG-16 keys then succeeds with an empty message and empties the remittance.
TEST_F(DetalheRemessaTest, RemovingKeepsATitleWhoseOtherInstructionsStay) {
    const double remessa = uso.criaRemessa("0033333");
    PedidoAdicao p = pedido(remessa, ModoAdicao::Titulo);
    p.numeroTitulo = QStringLiteral("RG-16");
    uso.adiciona(p);
    p.numeroTitulo = QStringLiteral("RG-01");
    uso.adiciona(p);
    const QVector<double> rg16 = chaves(remessa, "RG-16");
    ASSERT_EQ(rg16.size(), 2);
    const ResultadoRemocao uma = uso.removeSelecionadas(remessa, {rg16[0], chaves(remessa, "RG-01")[0]});
    EXPECT_EQ(uma.mensagem, "Não é permitido excluir a instrução pois existem outras relacionadas nesta remessa. "
                            "Por favor verifique!\rCódigo Instrução 4 do Título RG-16");
    EXPECT_EQ(naRemessa(remessa), (Conjunto{"RG-16/4", "RG-16/5"}));
    EXPECT_EQ(marcasChave0(), 0);
    const ResultadoRemocao duas = uso.removeSelecionadas(remessa, rg16);
    EXPECT_TRUE(duas.mensagem.isEmpty());
    EXPECT_TRUE(naRemessa(remessa).isEmpty());
}

TEST_F(DetalheRemessaTest, RefusedRemovalOfAGeneratedRemittanceLeavesNoMarks) {
    // The remittance with a send date has already been generated, so the removal is cancelled. The
    // message names the first key as a whole number, and both rows stay. The mark inserted first
    // is gone afterwards.
    banco.exec("INSERT INTO ZORFA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 12345)");  // a mark left behind
    const double gerada = banco.valor("SELECT SEQUENCIAL_REMESSA FROM ZORFA_FIN.REMESSA WHERE "
                                      "SEQUENCIAL_CONTA_CORRENTE = 11 AND DATA_ENVIO IS NOT NULL").toDouble();
    const QVector<double> enviada = chaves(gerada, "RG-03");
    const ResultadoRemocao r = uso.removeSelecionadas(gerada, enviada);
    EXPECT_TRUE(r.cancelada);
    // Formatting with 'f' and 0 decimals prints the double key as a whole number, for example
    // 1234.0 as "1234".
    EXPECT_EQ(r.mensagem, QStringLiteral("Não é permitida a exclusão da instrução %1 pois já foi gerado o arquivo!")
                              .arg(QString::number(enviada[0], 'f', 0)));
    EXPECT_EQ(marcasChave0(), 0);
    EXPECT_EQ(naRemessa(gerada).size(), 2);
}

TEST_F(DetalheRemessaTest, FailingStatementsLeaveTheRemittanceAsItWas) {
    const double remessa = uso.criaRemessa("0033333");
    PedidoAdicao lote = pedido(remessa, ModoAdicao::Bordero);
    lote.bordero = QStringLiteral("501");
    ASSERT_EQ(uso.adiciona(lote).adicionadas, 2);
    // The temporary trigger makes every later change of SEQUENCIAL_REMESSA abort. The add and the
    // remove both throw Erro carrying the trigger's text. Afterwards the remittance still holds
    // exactly borderô 501's two rows, with no marks left.
    banco.execBruto(
        "CREATE TEMP TRIGGER trava BEFORE UPDATE OF SEQUENCIAL_REMESSA ON ZORFA_FIN.INSTRUCAO_TITULO "
        "BEGIN SELECT RAISE(ABORT, 'instrução bloqueada pelo ERP'); END");
    try {
        uso.adiciona(pedido(remessa, ModoAdicao::Todas));
        ADD_FAILURE() << "o UPDATE deveria falhar";
    } catch (const Erro& e) {
        EXPECT_NE(std::string(e.what()).find("instrução bloqueada pelo ERP"), std::string::npos) << e.what();
    }
    try {
        uso.removeSelecionadas(remessa, chaves(remessa, "RG-17"));
        ADD_FAILURE() << "a remoção deveria falhar";
    } catch (const Erro& e) {
        EXPECT_NE(std::string(e.what()).find("instrução bloqueada pelo ERP"), std::string::npos) << e.what();
    }
    EXPECT_EQ(naRemessa(remessa), (Conjunto{"RG-17/1", "RG-18/1"}));
    EXPECT_EQ(marcasChave0(), 0);
}

}  // namespace
