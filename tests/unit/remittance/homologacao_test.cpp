// The homologation check: the key scrambler, storing the key while an account and kind are under
// homologation (with its history row), the comparison once homologated, a key of another size, two
// sessions checking at the same time, and the key read from a real remittance's queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "../session/banco_teste.hpp"
#include "remittance/chave_homologacao.hpp"
#include "remittance/demo.hpp"
#include "remittance/embaralha_texto.hpp"
#include "remittance/geracao.hpp"
#include "remittance/homologacao.hpp"
#include "session/configuracao.hpp"
#include "session/consulta.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::remessa {
namespace {

using sessao::Consulta;

// ---------------------------------------------------------------------------------------------
// The scrambler.

struct CasoEmbaralha {
    // nome names the generated test; inicio is the start byte; esperado is hex: the start byte
    // first, then two digits per scrambled code unit.
    const char* nome;
    QString texto, sal, chave;
    int inicio;
    QString esperado;
};

// Worked by hand: s = ((s + c) mod 255) xor k[j], the key stream being the salt and then the key.
//   "Oi!" with key "K1", start 0x41: (65+79)%255=144 ^ 'K'(75) = 0xDB; (219+105)%255=69 ^ '1'(49) =
//   0x74; (116+33)%255=149 ^ 'K'(75) = 0xDE.
//   "é" with salt "s" and key "K", start 0xFF: (255+233)%255=233 ^ 's'(115) = 0x9A.
const CasoEmbaralha kCasosEmbaralha[] = {
    {"TextoComChaveQueDaAVolta", "Oi!", "", "K1", 0x41, "41DB74DE"},
    {"SalAntesDaChave", QString::fromUtf8("é"), "s", "K", 0xFF, "FF9A"},
    {"TextoVazio", "", "", "K1", 0x07, "07"},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoEmbaralha& c, std::ostream* o) {
    *o << c.nome;
}

class HomologacaoEmbaralha : public ::testing::TestWithParam<CasoEmbaralha> {};

TEST_P(HomologacaoEmbaralha, CalculadoAMao) {
    const CasoEmbaralha& c = GetParam();
    EXPECT_EQ(embaralhaTextoCom("E", c.texto, c.sal, c.chave, c.inicio), c.esperado);
    // Unscrambling takes no start byte: it reads it back from the first two hex digits of the
    // text.
    EXPECT_EQ(embaralhaTextoCom("D", c.esperado, c.sal, c.chave), c.texto);
}

INSTANTIATE_TEST_SUITE_P(Casos, HomologacaoEmbaralha, ::testing::ValuesIn(kCasosEmbaralha),
                         [](const auto& i) { return std::string(i.param.nome); });

// Every byte value after every start byte: 1 to 254 come back exactly; 0 and 255 share their
// scrambled form and come back as one of the two, which the comparison takes as the same value.
TEST(HomologacaoEmbaralhaTodos, CadaValorDeByteDaAVolta) {
    // Code units 1 to 254: the range that must come back exactly, whatever the start byte.
    QString todos;
    for (int c = 1; c <= 254; ++c) todos += QChar(static_cast<char16_t>(c));
    const QString chave = QString::fromStdString(std::string(sessao::kChaveEmbaralhamentoPadrao));
    for (int inicio = 0; inicio <= 255; ++inicio) {
        const QString e = embaralhaTextoCom("E", todos, {}, chave, inicio);
        // Two hex digits for the start byte and two for each unit: (254 + 1) * 2 = 510.
        ASSERT_EQ(e.size(), 2 * (todos.size() + 1));
        ASSERT_EQ(embaralhaTextoCom("D", e, {}, chave), todos) << "início " << inicio;
        for (const char16_t extremo : {u'\0', u'\u00FF'}) {
            const QString t = QString(QChar(extremo)) + "a" + QChar(extremo);
            const QString r = embaralhaTextoCom("D", embaralhaTextoCom("E", t, {}, chave, inicio), {}, chave);
            EXPECT_TRUE(equivalentesNaChave(r, t)) << "início " << inicio;
            // Only the two edge units may change: the "a" between them always comes back as it
            // was.
            EXPECT_EQ(r[1], QChar('a'));
        }
    }
    // A code unit above 254 comes back modulo 255; the comparison still sees the same value.
    const QString aspas = QString::fromUtf8("D’Ávila – €");
    const QString r = embaralhaTextoCom("D", embaralhaTextoCom("E", aspas, {}, chave, 3), {}, chave);
    // The text does change, but equivalentesNaChave treats it as equal, while a different last
    // character is still told apart.
    EXPECT_NE(r, aspas);
    EXPECT_TRUE(equivalentesNaChave(r, aspas));
    EXPECT_FALSE(equivalentesNaChave(r, QString::fromUtf8("D’Ávila – $")));
}

TEST(HomologacaoEmbaralhaTodos, InicioAleatorioModosEChaveConfigurada) {
    std::set<QString> formas;
    for (int i = 0; i < 8; ++i) {
        // Each call draws a random start byte, yet unscrambling always gives the original back;
        // eight calls must yield at least two different forms.
        const QString e = EmbaralhaTexto("E", "237|0|CNAB400");
        EXPECT_EQ(EmbaralhaTexto("D", e), "237|0|CNAB400");
        formas.insert(e);
    }
    EXPECT_GT(formas.size(), 1u) << "o byte inicial é sorteado";
    // An unknown mode gives an empty string; hex that cannot be read throws Erro.
    EXPECT_EQ(EmbaralhaTexto("X", "abc"), "");
    EXPECT_THROW((void)EmbaralhaTexto("D", "41ZZ"), Erro);

    const QString padrao =
        embaralhaTextoCom("E", "abc", {}, QString::fromUtf8(sessao::kChaveEmbaralhamentoPadrao.data()), 9);
    ::setenv("QUELVORA_CHAVE_EMBARALHAMENTO", "outra-chave", 1);
    EXPECT_EQ(EmbaralhaTexto("D", padrao).size(), 3);
    EXPECT_NE(EmbaralhaTexto("D", padrao), "abc");
    ::setenv("QUELVORA_CHAVE_EMBARALHAMENTO", "com espaço", 1);
    EXPECT_THROW((void)EmbaralhaTexto("E", "abc"), Erro);
    ::unsetenv("QUELVORA_CHAVE_EMBARALHAMENTO");
    // Once the variable is removed, the default key decodes the text again; removing it also keeps
    // the key from leaking into other tests.
    EXPECT_EQ(EmbaralhaTexto("D", padrao), "abc");
}

// ---------------------------------------------------------------------------------------------
// The check on the demo database, over title and bank rows held in memory.

class AvisosGuardados : public Avisos {
public:
    void informacao(const std::string& m) override { informacoes.push_back(m); }
    void erro(const std::string& m) override { erros.push_back(m); }
    void advertencia(const std::string& m) override { advertencias.push_back(m); }
    std::vector<std::string> informacoes, erros, advertencias;
};

// Title rows get four identifying columns (account, kind, title, remittance) before their key
// columns, and the bank row gets only its key columns. Tela::titulo builds its values in this same
// order.
std::vector<std::string> colunas(FonteChave fonte) {
    std::vector<std::string> v;
    if (fonte == FonteChave::Titulos)
        v = {"SEQUENCIAL_CONTA_CORRENTE", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_TITULO_RECEBER",
             "SEQUENCIAL_REMESSA"};
    for (const CampoChave& c : camposChaveHomologacao())
        if (c.fonte == fonte) v.emplace_back(c.coluna);
    return v;
}

// A remittance's title rows and bank row: every value "<column>-1" unless changed.
class Tela : public TF_ArquivoRemessaDetalhe {
public:
    // Points qryRemessaCNAB400 and Q_Banco, the sources VerificaHomologacao reads, at in-memory
    // rows, with a single bank row whose values are "<column>-1".
    Tela()
        : m_titulos("qryRemessaCNAB400", colunas(FonteChave::Titulos)),
          m_banco("Q_Banco", colunas(FonteChave::Banco)) {
        qryRemessaCNAB400 = &m_titulos;
        Q_Banco = &m_banco;
        std::vector<std::optional<std::string>> b;
        for (const std::string& c : colunas(FonteChave::Banco)) b.emplace_back(c + "-1");
        m_banco.addRow(b);
    }
    // One title row of that account and kind; `mudancas`: column -> value.
    Tela& titulo(qint64 conta, qint64 especie, qint64 titulo,
                 const std::map<std::string, std::string>& mudancas = {}) {
        // Remittance 55 is fixed; the history checks below look for it.
        std::vector<std::optional<std::string>> r{std::to_string(conta), std::to_string(especie),
                                                  std::to_string(titulo), "55"};
        // The loop walks the same key fields as colunas, so each value lines up with its column.
        for (const CampoChave& c : camposChaveHomologacao())
            if (c.fonte == FonteChave::Titulos) {
                const auto m = mudancas.find(std::string(c.coluna));
                r.emplace_back(m != mudancas.end() ? m->second : std::string(c.coluna) + "-1");
            }
        m_titulos.addRow(r);
        return *this;
    }
    Tela& banco(const std::string& coluna, const std::string& valor) {
        const auto nomes = colunas(FonteChave::Banco);
        std::vector<std::optional<std::string>> b;
        for (const std::string& c : nomes) b.emplace_back(c == coluna ? valor : c + "-1");
        // The bank source is rebuilt rather than given a second row, so the check still sees
        // exactly one bank row; Q_Banco keeps pointing at the same member.
        m_banco = MemoryRowSource("Q_Banco", nomes);
        m_banco.addRow(b);
        return *this;
    }

private:
    MemoryRowSource m_titulos, m_banco;
};

// A null QVariant when the query returns no row.
QVariant valor(const QSqlDatabase& db, const std::string& sql) {
    Consulta q(db, sql);
    return q.first() ? q.campo(0) : QVariant();
}

class HomologacaoVerificacao : public ::testing::Test {
protected:
    void SetUp() override {
        std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised test names contain '/', which would otherwise become part of the database
        // file's name.
        std::replace(nome.begin(), nome.end(), '/', '_');
        m_arquivo = teste::bancoDemoProprio(nome);
        // m_arquivo is kept so a second session can open the same database.
        m_sessao = std::make_unique<teste::Sessao>(m_arquivo, "DEFAULT COMPANY=1");
    }
    QSqlDatabase db() const { return m_sessao->db(); }
    // Marks a homologation row as homologated; the tests use ids equal to the account number.
    void homologa(qint64 id) {
        Consulta(db(),
                 "UPDATE ZORFA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE ID_HOMOLOGACAO_BOLETO = " +
                     std::to_string(id))
            .executa();
    }
    // Account 720 (under homologation) gets the key of an unchanged remittance, then is homologated.
    void homologaComChaveAtual() {
        // The first check, while account 720 is under homologation, stores the key of unchanged
        // values; after homologa, later checks compare against that stored key.
        Tela t;
        t.titulo(720, 720, 1);
        AvisosGuardados a;
        ASSERT_FALSE(VerificaHomologacao(db(), t, a).existemDivergencias());
        homologa(720);
    }

    std::string m_arquivo;
    std::unique_ptr<teste::Sessao> m_sessao;
};

TEST_F(HomologacaoVerificacao, EmHomologacaoGravaAChaveEUmHistoricoACadaGeracao) {
    for (int geracao = 1; geracao <= 2; ++geracao) {
        Tela t;
        // History is written once per generation: the count below equals the loop counter, and the
        // row refers to the first title and to remittance 55.
        t.titulo(720, 720, 1).titulo(720, 720, 2);  // one account and kind: handled once
        AvisosGuardados a;
        const ResultadoHomologacao r = VerificaHomologacao(db(), t, a);
        EXPECT_FALSE(r.existemDivergencias());
        EXPECT_FALSE(r.abandonada);
        EXPECT_EQ(a.advertencias, std::vector<std::string>{"ATENÇÃO! Conta Corrente em Homologação!"});
        const QString chave = valor(db(),
                                    "SELECT CHAVE_REMESSA_RETORNO FROM ZORFA_FIN.HOMOLOGACAO_BOLETO "
                                    "WHERE ID_HOMOLOGACAO_BOLETO = 720")
                                  .toString();
        EXPECT_EQ(EmbaralhaTexto("D", chave), MontaChaveHomologacao(*t.qryRemessaCNAB400, t.Q_Banco));
        // 75 separators mean the key holds 76 values.
        EXPECT_EQ(EmbaralhaTexto("D", chave).count('|'), 75);
        EXPECT_EQ(
            valor(db(),
                  "SELECT HOMOLOGADO FROM ZORFA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 720")
                .toInt(),
            0);
        EXPECT_EQ(valor(db(),
                        "SELECT USUARIO_CHAVE_REMESSA_RET FROM ZORFA_FIN.HOMOLOGACAO_BOLETO "
                        "WHERE ID_HOMOLOGACAO_BOLETO = 720")
                      .toString(),
                  sessao::UsuarioAtual(db()));
        EXPECT_EQ(
            valor(
                db(),
                "SELECT COUNT(*) FROM ZORFA_FIN.HISTORICO_HOMOLOGACAO WHERE SEQUENCIAL_CONTA_CORRENTE = 720 "
                "AND ID_ESPECIE_COBRANCA = 720 AND TIPO = 'R' AND SEQUENCIAL_TITULO_RECEBER = 1 "
                "AND SEQUENCIAL_REMESSA = 55")
                .toInt(),
            geracao);
        // The history row has the key's time.
        EXPECT_EQ(valor(db(),
                        "SELECT MAX(DATA) FROM ZORFA_FIN.HISTORICO_HOMOLOGACAO WHERE "
                        "SEQUENCIAL_CONTA_CORRENTE = 720"),
                  valor(db(),
                        "SELECT DATA_CHAVE_REMESSA_RET FROM ZORFA_FIN.HOMOLOGACAO_BOLETO WHERE "
                        "ID_HOMOLOGACAO_BOLETO = 720"));
        // After the check, the title source's current row reads title 1.
        EXPECT_EQ(t.qryRemessaCNAB400->value(t.qryRemessaCNAB400->columnIndex("SEQUENCIAL_TITULO_RECEBER")),
                  "1");
    }
}

struct CasoMudanca {
    const char* nome;
    std::string coluna;  // of the title rows unless `banco`
    bool banco;
    std::string rotulo;
};
// Each case changes one key column, on the title rows or on the bank row, and expects the label
// shown for it.
const CasoMudanca kMudancas[] = {
    {"DigitoAgencia", "DIGITO_AGENCIA", false, "Dígito Agência"},
    {"NumeracaoAnual", "NUMERACAO_REMESSA_ANUAL", false, "Reinicia Numeração Remessa Anualmente"},
    {"ExtensaoRetorno", "EXTENSAO_RETORNO", true, "Extensão Retorno"},
    {"ComandoRemessa", "REMESSA_COBRANCA_ELETRONICA", true, "Comando Remessa"},
};

void PrintTo(const CasoMudanca& c, std::ostream* o) {
    *o << c.nome;
}

class HomologacaoMudanca : public HomologacaoVerificacao,
                           public ::testing::WithParamInterface<CasoMudanca> {};

TEST_P(HomologacaoMudanca, UmaDivergenciaComORotulo) {
    const CasoMudanca& c = GetParam();
    homologaComChaveAtual();
    Tela t;
    if (c.banco)
        t.titulo(720, 720, 3).banco(c.coluna, "novo");
    else
        t.titulo(720, 720, 3, {{c.coluna, "novo"}});
    AvisosGuardados a;
    const ResultadoHomologacao r = VerificaHomologacao(db(), t, a);
    ASSERT_EQ(r.divergencias.size(), 1u);
    EXPECT_EQ(r.divergencias[0].campo, c.rotulo);
    // The old value comes from the key stored by homologaComChaveAtual, where every column held
    // "<column>-1".
    EXPECT_EQ(r.divergencias[0].valorAntigo, c.coluna + "-1");
    EXPECT_EQ(r.divergencias[0].valorNovo, "novo");
    // The divergence names title 3, the row that carries the changed value.
    EXPECT_EQ(r.divergencias[0].titulo, 3);
    EXPECT_TRUE(r.existemDivergencias());
    EXPECT_TRUE(ExistemDivergencias(db(), r));
    // Once homologated, the "in homologation" warning is no longer given.
    EXPECT_TRUE(a.advertencias.empty());
    EXPECT_EQ(r.cabecalho.empresa.substr(0, 4), "(01)");
    EXPECT_EQ(r.cabecalho.contaCorrente, "0072001-" +
                                             valor(db(),
                                                   "SELECT DIGITO FROM ZORFA_FIN.CONTA_CORRENTE "
                                                   "WHERE SEQUENCIAL_CONTA_CORRENTE = 720")
                                                 .toString()
                                                 .toStdString() +
                                             " - Bradesco em homologação");
    EXPECT_EQ(r.cabecalho.especieCobranca, "720 - Cobrança simples em homologação");
    EXPECT_EQ(r.cabecalho.banco.substr(0, 6), "237 - ");
    // Once homologated the key is never written again.
    EXPECT_EQ(
        valor(db(),
              "SELECT COUNT(*) FROM ZORFA_FIN.HISTORICO_HOMOLOGACAO WHERE SEQUENCIAL_CONTA_CORRENTE = 720")
            .toInt(),
        1);
}

INSTANTIATE_TEST_SUITE_P(Campos, HomologacaoMudanca, ::testing::ValuesIn(kMudancas),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(HomologacaoVerificacao, HomologadaSemMudancaNaoDiverge) {
    homologaComChaveAtual();
    Tela t;
    t.titulo(720, 720, 4);
    AvisosGuardados a;
    const ResultadoHomologacao r = VerificaHomologacao(db(), t, a);
    EXPECT_FALSE(r.existemDivergencias());
    EXPECT_FALSE(ExistemDivergencias(db(), r));
    EXPECT_TRUE(a.erros.empty());
}

// A key stored with 70 values against the current 76: one row with the counts minus one.
TEST_F(HomologacaoVerificacao, ChaveDeSetentaCamposContraSetentaESeis) {
    QStringList setenta;
    for (int i = 1; i <= 70; ++i) setenta << QStringLiteral("v%1").arg(i);
    Consulta grava(db(), std::string("UPDATE ZORFA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_REMESSA_RETORNO = :CHAVE "
                                     "WHERE ID_HOMOLOGACAO_BOLETO = 721"));
    // 70 values joined by '|' give 69 separators against the current 75, which is why the expected
    // counts are 69 and 75.
    grava.param("CHAVE", EmbaralhaTexto("E", setenta.join('|')));
    grava.executa();
    Tela t;
    t.titulo(721, 721, 5);
    AvisosGuardados a;
    const ResultadoHomologacao r = VerificaHomologacao(db(), t, a);
    ASSERT_EQ(r.divergencias.size(), 1u);
    EXPECT_EQ(r.divergencias[0].campo, "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE");
    EXPECT_EQ(r.divergencias[0].valorAntigo, "69");
    EXPECT_EQ(r.divergencias[0].valorNovo, "75");
    EXPECT_EQ(a.erros, std::vector<std::string>{
                           "Houve Alteração na quantidade de registro que compõem a chave de homologação!"});
}

// Every change of account and kind is checked, not only the first row's: the second pair here has
// no stored key.
TEST_F(HomologacaoVerificacao, CadaContaEEspecieDaRemessaEVerificada) {
    homologaComChaveAtual();
    Tela t;
    // Pair 720/720 matches its stored key; the divergence comes from title 3 of pair 721/721,
    // which has none.
    t.titulo(720, 720, 1).titulo(720, 720, 2).titulo(721, 721, 3);
    AvisosGuardados a;
    const ResultadoHomologacao r = VerificaHomologacao(db(), t, a);
    ASSERT_FALSE(r.divergencias.empty());
    EXPECT_EQ(r.divergencias[0].titulo, 3);
}

// A row whose account and kind have no homologation ends the check: later rows are not looked at.
TEST_F(HomologacaoVerificacao, SemHomologacaoTerminaAVerificacao) {
    Tela t;
    // Kind 999 has no homologation row, so the check stops at the first row: no warning and no
    // history, even for the 720/720 row after it.
    t.titulo(720, 999, 1).titulo(720, 720, 2);
    AvisosGuardados a;
    const ResultadoHomologacao r = VerificaHomologacao(db(), t, a);
    EXPECT_FALSE(r.existemDivergencias());
    EXPECT_TRUE(a.advertencias.empty());
    EXPECT_EQ(valor(db(), "SELECT COUNT(*) FROM ZORFA_FIN.HISTORICO_HOMOLOGACAO").toInt(), 0);
}

// Two sessions on the same database check at once: neither sees nor removes the other's rows;
// a session's next check replaces only its own.
TEST_F(HomologacaoVerificacao, DuasSessoesNaoMisturamDivergencias) {
    homologaComChaveAtual();
    teste::Sessao outra(m_arquivo, "DEFAULT COMPANY=1");
    auto verifica = [](const QSqlDatabase& banco, const std::string& digito) {
        Tela t;
        t.titulo(720, 720, 6, {{"DIGITO_AGENCIA", digito}});
        AvisosGuardados a;
        return VerificaHomologacao(banco, t, a);
    };
    const ResultadoHomologacao a1 = verifica(db(), "A");
    const ResultadoHomologacao b1 = verifica(outra.db(), "B");
    ASSERT_EQ(a1.divergencias.size(), 1u);
    ASSERT_EQ(b1.divergencias.size(), 1u);
    // Each check gets its own verificacao id, and ExistemDivergencias looks only at the rows of
    // the id it is given.
    EXPECT_NE(a1.verificacao, b1.verificacao);
    EXPECT_EQ(b1.divergencias[0].valorNovo, "B");
    EXPECT_TRUE(ExistemDivergencias(db(), a1)) << "a segunda sessão não apagou as linhas da primeira";
    EXPECT_EQ(valor(db(), "SELECT COUNT(*) FROM ZORFA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO").toInt(), 2);

    // Back to the stored digit: this session's new check has no divergences, and its earlier rows
    // are removed while the other session's remain, leaving only "B" in the table.
    const ResultadoHomologacao a2 = verifica(db(), "DIGITO_AGENCIA-1");  // nothing changed now
    EXPECT_FALSE(a2.existemDivergencias());
    EXPECT_FALSE(ExistemDivergencias(db(), a1)) << "a nova verificação da sessão substitui a anterior";
    EXPECT_TRUE(ExistemDivergencias(outra.db(), b1));
    EXPECT_EQ(valor(db(), "SELECT VALOR_NOVO FROM ZORFA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO").toString(), "B");
}

// ---------------------------------------------------------------------------------------------
// The key from a real remittance's title and bank queries (the Daycoval account 9 of the demo is
// under homologation): stored at the first generation, then the agency digit changes.

class TodasAsRotinas : public LocalizadorRotinas {
public:
    bool disponivel() const override { return true; }
    void* procura(const std::string&) const override {
        return reinterpret_cast<void*>(&TodasAsRotinas::nada);
    }
    static void nada(TF_ArquivoRemessaDetalhe**) {}
};

TEST_F(HomologacaoVerificacao, ChaveDasConsultasDaRemessa) {
    qint64 remessa = 0;
    // Only the remittance of account 9 is used; the assertion below fails if the demo prepared
    // none.
    for (const RemessaDemo& r : preparaRemessasDemo(db(), TodasAsRotinas()))
        if (r.conta == 9) remessa = r.remessa;
    ASSERT_GT(remessa, 0);
    {
        // The key here comes from the remittance's own queries through ContextoRemessa, not from
        // in-memory rows.
        ContextoRemessa c(db(), leRemessa(db(), remessa));
        AvisosGuardados a;
        const ResultadoHomologacao r = VerificaHomologacao(db(), c, a);
        EXPECT_FALSE(r.abandonada) << (a.erros.empty() ? "" : a.erros[0]);
        // One warning: the account is under homologation, so its key is stored.
        EXPECT_EQ(a.advertencias.size(), 1u);
        const QString chave = valor(db(),
                                    "SELECT CHAVE_REMESSA_RETORNO FROM ZORFA_FIN.HOMOLOGACAO_BOLETO "
                                    "WHERE SEQUENCIAL_CONTA_CORRENTE = 9")
                                  .toString();
        EXPECT_EQ(EmbaralhaTexto("D", chave).count('|'), 75);
    }
    homologa(9);
    // After homologation, changing the digit of account 9's agency must give exactly one
    // divergence, with "7" as the new value.
    Consulta(
        db(),
        std::string(
            "UPDATE ZORFA_FIN.AGENCIA SET DIGITO_AGENCIA = '7' WHERE SEQUENCIAL_AGENCIA = "
            "(SELECT SEQUENCIAL_AGENCIA FROM ZORFA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 9)"))
        .executa();
    ContextoRemessa c(db(), leRemessa(db(), remessa));
    AvisosGuardados a;
    const ResultadoHomologacao r = VerificaHomologacao(db(), c, a);
    ASSERT_EQ(r.divergencias.size(), 1u);
    EXPECT_EQ(r.divergencias[0].campo, "Dígito Agência");
    EXPECT_EQ(r.divergencias[0].valorNovo, "7");
    EXPECT_NE(r.divergencias[0].valorAntigo, "7");
}

}  // namespace
}  // namespace quelvora::remessa
