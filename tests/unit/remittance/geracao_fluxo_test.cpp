// "Gerar Arquivo" without the screens: the file-name rule and its masks, the names a user may type
// in the fixed folder, and the whole flow on a demo database with a scripted user: the checks of
// the instructions, the producer chosen (writer found or not, CobreBemX, PlugBoleto account), and
// the remittance recorded only when its file is complete under its final name.
#include <gtest/gtest.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../session/banco_teste.hpp"
#include "data/banco.hpp"
#include "data/geracao.hpp"
#include "erp/conexao.hpp"
#include "remittance/demo.hpp"
#include "remittance/geracao_fluxo.hpp"
#include "session/rotinas_sessao.hpp"

namespace quelvora::remessa {
namespace {

// -- the file name --

struct CasoNome {
    const char* nome;
    RegraNomeArquivo regra;
    int contador;
    const char* esperado;
};

// Builds a rule with fixed identifiers "0012" and "140012" and a fixed date whose day is 14 and
// month 03, so the cases below can spell out the exact name each marker and flag combination
// should give.
RegraNomeArquivo regra(std::string p, std::string e, std::string s, bool ignoraPrefixo = false, bool ignoraExtensao = false) {
    RegraNomeArquivo r;
    r.prefixo = std::move(p);
    r.extensao = std::move(e);
    r.prefixoSemPonto = std::move(s);
    r.identificador = "0012";
    r.identificadorSemExt = "140012";
    r.ignorarPrefixo = ignoraPrefixo;
    r.ignorarExtensao = ignoraExtensao;
    r.data = QDate(2024, 3, 14);
    return r;
}

// Takes the rule by value and sets an already stored file name; the cases using it expect that
// name's last component to win over prefix and extension, whichever slash style the stored path
// uses.
RegraNomeArquivo comNome(RegraNomeArquivo r, std::string nome) {
    r.nomeArquivo = std::move(nome);
    return r;
}

// Parameterised over CasoNome, so each row of the instantiation below becomes its own named test.
class GeracaoNomeArquivo : public ::testing::TestWithParam<CasoNome> {};

TEST_P(GeracaoNomeArquivo, NomeProposto) {
    int chamadas = 0;
    // The counter callback counts its own calls, so the test can check that the day's counter is
    // read at most once, and only when the pattern needs it.
    const std::string nome = nomeArquivoProposto(GetParam().regra, [&] {
        ++chamadas;
        return GetParam().contador;
    });
    EXPECT_EQ(nome, GetParam().esperado);
    EXPECT_LE(chamadas, 1) << "o contador do dia é lido uma vez, e só quando o padrão o pede";
}

// Worked case: "CB<DIA><MES><numerador>" with ignorarPrefixo set and counter 2 gives CB + 14 + 03
// + 02 = "CB140302.REM". The lowercase marker still matches, a counter of 123 keeps only "12", and
// "<MES>" in the extension is left as typed unless ignorarExtensao is also set.
INSTANTIATE_TEST_SUITE_P(
    Casos, GeracaoNomeArquivo,
    ::testing::Values(
        CasoNome{"PrefixoIdentificadorExtensao", regra("CB", "REM", "CB"), 0, "CB0012.REM"},
        CasoNome{"ExtensaoEmBrancoUsaPrefixoSemPonto", regra("C.B", "  ", "CB"), 0, "CB.140012"},
        CasoNome{"SemExtensaoNemPrefixo", regra("", "", ""), 0, "0012.140012"},
        CasoNome{"NomeJaGravadoSeMantem", comNome(regra("CB", "REM", "CB"), "/srv/remessas/CB1403001.REM"), 0,
                 "CB1403001.REM"},
        CasoNome{"NomeGravadoComBarraInvertida", comNome(regra("CB", "REM", "CB"), "C:\\remessas\\CB1403001.REM"), 0,
                 "CB1403001.REM"},
        CasoNome{"PrefixoIgnoradoComMarcadores", regra("CB<DIA><MES><numerador>", "REM", "CB", true), 2, "CB140302.REM"},
        CasoNome{"ContadorDeTresDigitosCortado", regra("CB<NUMERADOR>", "REM", "CB", true), 123, "CB12.REM"},
        CasoNome{"ExtensaoComoLidaSemIgnorar", regra("CB<DIA>", "<MES>", "CB", true), 0, "CB14.<MES>"},
        CasoNome{"ExtensaoIgnoradaTrocaMarcadores", regra("R<dia>", "<Mes>X", "R", true, true), 0, "R14.03X"},
        CasoNome{"PadraoSemMarcadores", regra("REMESSA", "TXT", "REMESSA", true), 0, "REMESSA.TXT"}),
    [](const auto& i) { return std::string(i.param.nome); });

// With the last argument true, matching ignores case, so "<a>" is replaced too, and the inserted
// "<A>x" is not searched again, which keeps the replacement from looping. With false, only the
// exact-case marker is replaced.
TEST(GeracaoTrocaMarcador, SemReexaminarOTextoInserido) {
    EXPECT_EQ(TrocaMarcador("<A>-<a>", "<A>", "<A>x", true), "<A>x-<A>x");
    EXPECT_EQ(TrocaMarcador("<A>-<a>", "<A>", "1", false), "1-<a>");
    EXPECT_EQ(TrocaMarcador("sem", "<A>", "1", true), "sem");
}

// recusaNomeArquivo returns a message for a refused name and nullopt for an accepted one. Blank
// input gets kNomeArquivoVazio, and ".", "..", any slash or backslash, drive forms and absolute
// paths are refused. A double dot inside a name and surrounding spaces are accepted.
TEST(GeracaoNomeNaPasta, SoNomesDentroDaPasta) {
    EXPECT_EQ(recusaNomeArquivo("   "), std::string(kNomeArquivoVazio));
    for (const char* fora : {"..", ".", "../CB0012.REM", "sub/CB0012.REM", "..\\CB0012.REM", "C:CB0012.REM", "C:", "/tmp/x"})
        EXPECT_TRUE(recusaNomeArquivo(fora).has_value()) << fora;
    for (const char* dentro : {"CB0012.REM", "CB..REM", " CB0012.REM "})
        EXPECT_FALSE(recusaNomeArquivo(dentro).has_value()) << dentro;
    const std::string pasta = teste::pastaTemporaria();
    // MontaCaminhoArquivo joins folder and name with exactly one slash, even when the folder
    // already ends in one, and returns an empty string when the folder does not exist.
    EXPECT_EQ(MontaCaminhoArquivo(pasta, "A.REM"), pasta + "/A.REM");
    EXPECT_EQ(MontaCaminhoArquivo(pasta + "/", "A.REM"), pasta + "/A.REM");
    EXPECT_EQ(MontaCaminhoArquivo(pasta + "/nao-existe", "A.REM"), "");
}

// -- the flow --

class TodasAsRotinas : public LocalizadorRotinas {
public:
    bool disponivel() const override { return true; }
    void* procura(const std::string&) const override { return reinterpret_cast<void*>(&TodasAsRotinas::nada); }
    static void nada(TF_ArquivoRemessaDetalhe**) {}
};

// Finds a routine only under one exact name, nullptr for any other. RotinaInexistenteOuRecusada
// shows that the flow for account 1 looks up the default name, because any other name makes the
// flow fail.
class UmaRotina : public LocalizadorRotinas {
public:
    explicit UmaRotina(void* rotina, std::string nome = "ex_gera_remessa_cobranca_bradesco")
        : m_rotina(rotina), m_nome(std::move(nome)) {}
    bool disponivel() const override { return true; }
    void* procura(const std::string& nome) const override { return nome == m_nome ? m_rotina : nullptr; }

private:
    void* m_rotina;
    std::string m_nome;
};

// Path the writer routine was handed. SetUp clears it, so an empty value after a flow means the
// account's routine was never called.
std::string g_escritoEm;
void escreve(TF_ArquivoRemessaDetalhe** tela) {
    g_escritoEm = (*tela)->nome_arquivo;
    // Writes a small three-record file with CRLF line ends to whatever name the flow passed in.
    std::ofstream((*tela)->nome_arquivo) << "0\r\n1\r\n9\r\n";
}
// Leaves a partial file behind and then throws. The test expects the exception to reach the caller
// and the folder to end up empty, so the flow must remove what the routine wrote.
void recusa(TF_ArquivoRemessaDetalhe** tela) {
    std::ofstream((*tela)->nome_arquivo) << "0\r\n";
    throw Erro("Banco 237, registro 1: campo nosso número inválido");
}

// The user, scripted: answers each dialog and keeps every message.
class Usuario : public InteracaoGeracao {
public:
    void informacao(const std::string& m) override { informacoes.push_back(m); }
    void erro(const std::string& m) override { erros.push_back(m); }
    void alerta(const std::string& m) override { alertas.push_back(m); }
    std::optional<std::string> nomeNaPastaFixa(const std::string& fixa, const std::string& nome) override {
        pastaFixa = fixa;
        proposto = nome;
        // Accepts the proposed name unless the test set nomeDigitado, which lets a test type a
        // name that should be refused.
        return nomeDigitado ? nomeDigitado : std::optional<std::string>(nome);
    }
    std::optional<std::string> salvarComo(const std::string& inicio, const std::string& nome) override {
        pastaInicial = inicio;
        proposto = nome;
        // A cancelled save dialog returns nullopt; otherwise the chosen path always lies inside
        // the test's own folder.
        if (cancela) return std::nullopt;
        return pasta + "/" + nome;
    }
    bool confirmaSubstituicao(const std::string& caminho) override {
        substituicoes.push_back(caminho);
        // Every replacement question is recorded, so a test can tell whether the flow asked at
        // all, and is answered with substitui.
        return substitui;
    }
    // Adds up the divergences of every report shown, so 1 means one report holding one divergence.
    void mostraDivergencias(const ResultadoHomologacao& r) override { relatorios += static_cast<int>(r.divergencias.size()); }

    std::string pasta, pastaInicial, pastaFixa, proposto;
    std::optional<std::string> nomeDigitado;
    bool cancela = false, substitui = false;
    int relatorios = 0;
    std::vector<std::string> informacoes, erros, alertas, substituicoes;
};

// A CobreBemX component that keeps what it was given and writes a file.
struct CobreBemXDeTeste : ContaCorrenteCobreBemX {
    // Shared by all instances; the CobreBemX test clears it before use.
    static inline std::vector<std::string> chamadas;
    void GravaArquivoRemessa() override;
};
// Copy of the last component that wrote a file, so its fields can be inspected after
// GeraArquivoRemessa returns.
std::unique_ptr<CobreBemXDeTeste> g_ultimoCobreBemX;
void CobreBemXDeTeste::GravaArquivoRemessa() {
    chamadas.push_back("GravaArquivoRemessa");
    // Writes into the folder and file name that the flow set on ArquivoRemessa, so the test can
    // find the file under the final name.
    std::ofstream(ArquivoRemessa.Diretorio + "/" + ArquivoRemessa.Arquivo) << "CobreBemX\r\n";
    g_ultimoCobreBemX = std::make_unique<CobreBemXDeTeste>(*this);
}

class GeracaoFluxo : public ::testing::Test {
protected:
    // Each test gets its own demo database and folder, both named after the test, so files and
    // rows never leak between tests. m_remessas maps account to demo remittance, the homologation
    // producer is replaced by one that never diverges, and g_escritoEm starts empty.
    void SetUp() override {
        const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_sessao = std::make_unique<teste::Sessao>(teste::bancoDemoProprio("fluxo_" + nome), "DEFAULT COMPANY=1");
        for (const RemessaDemo& r : preparaRemessasDemo(db(), TodasAsRotinas())) m_remessas[r.conta] = r.remessa;
        usuario.pasta = teste::pastaTemporaria() + "/fluxo_" + nome;
        std::filesystem::remove_all(usuario.pasta);
        std::filesystem::create_directories(usuario.pasta);
        // By default the lookup finds escreve under the default routine name (see m_rotina).
        produtores.localizador = &m_rotina;
        produtores.homologacao = [](const QSqlDatabase&, TF_ArquivoRemessaDetalhe&, Avisos&) { return ResultadoHomologacao{}; };
        g_escritoEm.clear();
    }
    QSqlDatabase db() const { return m_sessao->db(); }
    // at() throws if the demo prepared no remittance for that account.
    qint64 remessa(qint64 conta = 1) const { return m_remessas.at(conta); }
    void exec(const std::string& sql) const { sessao::Consulta(db(), sql).executa(); }
    QVariant escalar(const std::string& sql) const { return data::escalar(db().connectionName(), QString::fromStdString(sql)); }
    QString valor(const char* coluna, qint64 conta = 1) const {
        // An empty QString stands for both a missing row and a null column, which is what
        // naoRegistrada relies on.
        return sessao::BuscaValor(db(), "ZORFA_FIN.REMESSA", coluna, "SEQUENCIAL_REMESSA", remessa(conta)).value_or("");
    }
    ResultadoFluxo gera(qint64 conta = 1) { return GeraArquivoRemessa(db(), remessa(conta), produtores, usuario); }
    std::vector<std::string> arquivos() const {
        std::vector<std::string> r;
        // Sorted, so a test can compare the folder with an exact list of file names.
        for (const auto& e : std::filesystem::directory_iterator(usuario.pasta)) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }
    // A remittance counts as recorded only when both its file name and its send date are set; here
    // both must still be empty.
    void naoRegistrada(qint64 conta = 1) const {
        EXPECT_EQ(valor("NOME_ARQUIVO", conta), "");
        EXPECT_EQ(valor("DATA_ENVIO", conta), "");
    }

    Usuario usuario;
    ProdutoresGeracao produtores;
    // Default routine: escreve, under UmaRotina's default name.
    UmaRotina m_rotina{reinterpret_cast<void*>(&escreve)};
    std::unique_ptr<teste::Sessao> m_sessao;
    std::map<qint64, qint64> m_remessas;
};

// Instruction 77 has no bank code for this account's bank. The flow must stop before any dialog,
// list the instruction row in advertencias and raise one alert naming the instruction.
TEST_F(GeracaoFluxo, InstrucaoSemCodigoDoBancoMarcaALinhaENaoGera) {
    exec("INSERT INTO ZORFA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_REMESSA, ATUALIZA_TITULO, "
         "OCORRENCIA_PLUGBOLETO) VALUES (77, 'Instrução sem banco', 1, 0, 1)");
    // MIN picks one instruction of the remittance; its id comes back as a double, which is the
    // type advertencias holds.
    const double instrucao = escalar("SELECT MIN(SEQUENCIAL_INSTRUCAO_RECEBER) FROM ZORFA_FIN.INSTRUCAO_TITULO "
                                     "WHERE SEQUENCIAL_REMESSA = " + std::to_string(remessa())).toDouble();
    exec("UPDATE ZORFA_FIN.INSTRUCAO_TITULO SET CODIGO_INSTRUCAO_COBRANCA = 77 WHERE SEQUENCIAL_INSTRUCAO_RECEBER = " +
         std::to_string(static_cast<qint64>(instrucao)));
    const ResultadoFluxo r = gera();
    EXPECT_FALSE(r.gerado);
    EXPECT_EQ(r.advertencias, std::vector<double>{instrucao});
    EXPECT_EQ(usuario.alertas, std::vector<std::string>{"Atenção Existem Instruções de De/Para não parametrizadas no "
                                                        "Cadastro de Instrução de Cobrança para o Banco 237. Por favor "
                                                        "verifique!\r77-Instrução sem banco"});
    // proposto is only filled by a dialog, so an empty value proves no dialog was opened.
    EXPECT_TRUE(usuario.proposto.empty()) << "nenhum diálogo";
    naoRegistrada();
}

TEST_F(GeracaoFluxo, EspecieNaoHomologadaMarcaAsLinhasENaoGera) {
    exec("DELETE FROM ZORFA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    // Titles marked as homologation titles are not checked.
    EXPECT_TRUE(gera().gerado);
    exec("UPDATE ZORFA_FIN.REMESSA SET DATA_ENVIO = NULL, NOME_ARQUIVO = NULL");
    // Clearing the mark makes the kind check apply, and kind 1 now has no homologation row for
    // account 1.
    exec("UPDATE ZORFA_FIN.TITULO_RECEBER SET HOMOLOGACAO = 0 WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    const QString especie = *sessao::BuscaValor(db(), "ZORFA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", 1);
    const ResultadoFluxo r = gera();
    EXPECT_FALSE(r.gerado);
    EXPECT_FALSE(r.advertencias.empty());
    EXPECT_EQ(usuario.alertas,
              std::vector<std::string>{"Não foi possível Gerar a Remessa porque ela contém títulos da Espécie de Cobrança \r1 - " +
                                       especie.toStdString() +
                                       ",\rnão homologada para esta Conta Corrente! Por favor, exclua os títulos destacados "
                                       "em vermelho ou verifique\ros Parametros de Cobrança!"});
    naoRegistrada();
}

TEST_F(GeracaoFluxo, RotinaEncontradaGravaRegistraLembraAPastaECarimbaOsTitulos) {
    // TIPO_REMESSA is cleared first, so the count below only counts titles stamped by this
    // generation.
    exec("UPDATE ZORFA_FIN.TITULO_RECEBER SET TIPO_REMESSA = NULL");
    const ResultadoFluxo r = gera();
    ASSERT_TRUE(r.gerado);
    const std::string nome = usuario.proposto;
    EXPECT_TRUE(nome.starts_with("CB") && nome.ends_with(".REM")) << nome;
    EXPECT_EQ(r.arquivo, usuario.pasta + "/" + nome);
    // The routine wrote under a provisional name. The folder holding only the final name shows the
    // flow renamed the file and left nothing else behind.
    EXPECT_NE(g_escritoEm, r.arquivo) << "a rotina escreve sob um nome provisório";
    EXPECT_EQ(arquivos(), std::vector<std::string>{nome});
    EXPECT_EQ(usuario.informacoes, std::vector<std::string>{kGeracaoConcluida});
    EXPECT_EQ(valor("NOME_ARQUIVO"), QString::fromStdString(r.arquivo));
    EXPECT_EQ(valor("USUARIO"), "ZORFA_TESTE");
    EXPECT_FALSE(valor("DATA_ENVIO").isEmpty());
    // The chosen folder is remembered both on the account and in the company's parameters.
    EXPECT_EQ(data::geracao::diretorioRemessaConta(db().connectionName(), 1), QString::fromStdString(usuario.pasta));
    EXPECT_EQ(*sessao::BuscaValor(db(), "ZORFA_FIN.PARAMETROS", "DIRETORIO_REMESSA", "CODIGO_EMPRESA", 1),
              QString::fromStdString(usuario.pasta));
    // Each distinct title with an instruction in this remittance must now carry 'SM'.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ZORFA_FIN.TITULO_RECEBER WHERE TIPO_REMESSA = 'SM'").toInt(),
              escalar("SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM ZORFA_FIN.INSTRUCAO_TITULO "
                      "WHERE SEQUENCIAL_REMESSA = " + std::to_string(remessa())).toInt());
    // From then on the account's folder is fixed: the dialog of that folder, the name kept.
    exec("UPDATE ZORFA_FIN.REMESSA SET DATA_ENVIO = NULL");
    // substitui stays false, yet no question may be asked: the file at that path is the one
    // already recorded for this remittance.
    usuario.substitui = false;
    EXPECT_TRUE(gera().gerado);
    EXPECT_EQ(usuario.pastaFixa, usuario.pasta);
    EXPECT_EQ(usuario.proposto, nome);
    EXPECT_TRUE(usuario.substituicoes.empty()) << "o arquivo da própria remessa é substituído sem pergunta";
}

TEST_F(GeracaoFluxo, RotinaInexistenteOuRecusadaNaoRegistraNemDeixaArquivo) {
    // The routine exists only under another name, so the lookup for this account returns nullptr
    // and the flow reports kGeracaoFalhou.
    const UmaRotina outra(reinterpret_cast<void*>(&escreve), "ex_gera_remessa_cobranca_outra");
    produtores.localizador = &outra;
    EXPECT_FALSE(gera().gerado);
    EXPECT_EQ(usuario.erros, std::vector<std::string>{kGeracaoFalhou});
    EXPECT_TRUE(usuario.informacoes.empty());
    const UmaRotina recusada(reinterpret_cast<void*>(&recusa));
    produtores.localizador = &recusada;
    // The routine's exception is not caught by the flow; even so, its partial file is gone,
    // nothing is recorded and no folder is remembered.
    EXPECT_THROW(gera(), Erro);
    EXPECT_TRUE(arquivos().empty());
    naoRegistrada();
    EXPECT_EQ(data::geracao::diretorioRemessaConta(db().connectionName(), 1), "");
}

TEST_F(GeracaoFluxo, DialogoCanceladoOuArquivoDeOutraRemessaNaoRegistram) {
    // Cancelling ends the flow quietly: no alert and nothing recorded.
    usuario.cancela = true;
    EXPECT_FALSE(gera().gerado);
    EXPECT_TRUE(usuario.alertas.empty()) << "cancelar não é um erro";
    usuario.cancela = false;
    // A foreign file under the proposed name; refusing the replacement must leave its content
    // untouched.
    std::ofstream(usuario.pasta + "/" + usuario.proposto) << "outra remessa\r\n";
    EXPECT_FALSE(gera().gerado);
    EXPECT_EQ(usuario.substituicoes, std::vector<std::string>{usuario.pasta + "/" + usuario.proposto});
    std::stringstream conteudo;
    conteudo << std::ifstream(usuario.pasta + "/" + usuario.proposto).rdbuf();
    EXPECT_EQ(conteudo.str(), "outra remessa\r\n");
    naoRegistrada();
    // Once the replacement is accepted, the same remittance is generated over that file.
    usuario.substitui = true;
    EXPECT_TRUE(gera().gerado);
}

TEST_F(GeracaoFluxo, PastaFixaRecusaNomesForaDelaEPastaApagada) {
    // A folder on the account switches the flow to the fixed-folder dialog, where only a bare name
    // may be typed.
    exec("UPDATE ZORFA_FIN.CONTA_CORRENTE SET DIRETORIO_REMESSA_CONTA = '" + usuario.pasta + "' WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    usuario.nomeDigitado = "../fora.REM";
    EXPECT_FALSE(gera().gerado);
    ASSERT_EQ(usuario.alertas.size(), 1u);
    EXPECT_NE(usuario.alertas[0].find("Nome de Arquivo inválido!"), std::string::npos);
    usuario.nomeDigitado = "MINHA.REM";
    // A fixed folder that does not exist yields the kDiretorioInvalido alert, even for a valid
    // name.
    exec("UPDATE ZORFA_FIN.CONTA_CORRENTE SET DIRETORIO_REMESSA_CONTA = '" + usuario.pasta + "/apagada' WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    EXPECT_FALSE(gera().gerado);
    EXPECT_EQ(usuario.alertas.back(), kDiretorioInvalido);
    naoRegistrada();
    // The refused "../fora.REM" must not have been written next to the account's folder.
    EXPECT_FALSE(std::filesystem::exists(teste::pastaTemporaria() + "/fora.REM"));
}

TEST_F(GeracaoFluxo, DivergenciaDeHomologacaoMostraORelatorioENaoGera) {
    // A single divergence is enough: the flow shows the report, reports kChaveHomologacaoInvalida,
    // and the routine is never called.
    produtores.homologacao = [](const QSqlDatabase&, TF_ArquivoRemessaDetalhe&, Avisos&) {
        ResultadoHomologacao h;
        h.divergencias.push_back({1, 1, 0, "Dígito Agência", "1", "2"});
        return h;
    };
    EXPECT_FALSE(gera().gerado);
    EXPECT_EQ(usuario.erros, std::vector<std::string>{kChaveHomologacaoInvalida});
    EXPECT_EQ(usuario.relatorios, 1);
    EXPECT_TRUE(g_escritoEm.empty());
    EXPECT_TRUE(arquivos().empty());
    naoRegistrada();
}

TEST_F(GeracaoFluxo, CobreBemXRecebeOsTitulosEGravaOArquivo) {
    // The spaces around the agency code are there to check that the code is trimmed before the
    // component receives it.
    exec("UPDATE ZORFA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1, CODIGO_AGENCIA_PBX = ' 1234 ', DIGITO_AGENCIAA_PBX = '5', "
         "CONTA_CORRENTEA_PBX = '0012345', DIGITO_CONTA_CORRENTEA_PBX = '6' WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    // Not installed: the Part's message and nothing recorded.
    EXPECT_FALSE(gera().gerado);
    EXPECT_EQ(usuario.erros, std::vector<std::string>{kGeracaoFalhou});
    EXPECT_TRUE(arquivos().empty());
    naoRegistrada();
    CobreBemXDeTeste::chamadas.clear();
    produtores.cobreBemX = [] { return std::make_unique<CobreBemXDeTeste>(); };
    const ResultadoFluxo r = gera();
    ASSERT_TRUE(r.gerado);
    EXPECT_TRUE(g_escritoEm.empty()) << "a rotina da conta não é chamada";
    EXPECT_EQ(CobreBemXDeTeste::chamadas, std::vector<std::string>{"GravaArquivoRemessa"});
    const ContaCorrenteCobreBemX& c = *g_ultimoCobreBemX;
    // The agency is the trimmed code plus its digit: " 1234 " and "5" give "12345". The account is
    // the number plus its digit: "0012345" and "6" give "00123456".
    EXPECT_EQ(c.CodigoAgencia, "12345");
    EXPECT_EQ(c.NumeroContaCorrente, "00123456");
    EXPECT_EQ(c.ArquivoRemessa.Diretorio, usuario.pasta);
    EXPECT_EQ(c.ArquivoRemessa.Arquivo, usuario.proposto);
    EXPECT_EQ(c.ArquivoRemessa.Layout, "CNAB400");
    ASSERT_FALSE(c.DocumentosCobranca.documentos().empty());
    const DocumentoCobreBemX& d = c.DocumentosCobranca.documentos().front();
    ASSERT_EQ(d.MeusDados.itens().size(), 1u);
    EXPECT_EQ(d.MeusDados.itens()[0].Nome, "FormaCadastramento");
    EXPECT_FALSE(d.NomeSacado.empty());
    EXPECT_GT(d.ValorDocumento, 0);
    // Each document is handed over with GravaRemessa 0, and the file is written once through
    // GravaArquivoRemessa.
    EXPECT_EQ(d.ControleProcessamentoDocumento.GravaRemessa, 0);
    EXPECT_EQ(arquivos(), std::vector<std::string>{usuario.proposto});
    EXPECT_EQ(valor("NOME_ARQUIVO"), QString::fromStdString(r.arquivo));
    EXPECT_EQ(usuario.informacoes, std::vector<std::string>{kGeracaoConcluida});
}

TEST_F(GeracaoFluxo, ContaPlugBoletoVaiAoClienteDoPlugBoleto) {
    // TIPO_REMESSA 'PM' on the account routes the remittance to the plugBoleto producer; without
    // one, the flow alerts kDiretorioInvalido before any dialog.
    exec("UPDATE ZORFA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
    EXPECT_FALSE(gera().gerado);
    EXPECT_EQ(usuario.alertas, std::vector<std::string>{kDiretorioInvalido});
    EXPECT_TRUE(usuario.proposto.empty());
    std::vector<std::pair<qint64, int>> enviadas;
    // With a producer, the flow calls it once with the remittance and mode 0. The flow itself
    // still reports nothing generated, writes no file and records nothing.
    produtores.plugBoleto = [&](qint64 remessa, int modo) { enviadas.emplace_back(remessa, modo); };
    EXPECT_FALSE(gera().gerado);
    EXPECT_EQ(enviadas, (std::vector<std::pair<qint64, int>>{{remessa(), 0}}));
    EXPECT_TRUE(g_escritoEm.empty());
    naoRegistrada();
}

// The ERP's replication mode is switched back even when stamping the titles fails, and the failure
// reaches the caller.
TEST_F(GeracaoFluxo, ModoDeReplicacaoVoltaMesmoQuandoOCarimboFalha) {
    // The failing stamp is an embedded-database trigger; the server's trigger language differs.
    if (teste::emPostgresql()) GTEST_SKIP() << "gatilho do banco embutido";
    QSqlQuery gatilho(db());
    // A temporary trigger aborts any update of TIPO_REMESSA, forcing gravaTipoRemessaTitulos to
    // fail partway through.
    ASSERT_TRUE(gatilho.exec("CREATE TEMP TRIGGER recusa_tipo BEFORE UPDATE OF TIPO_REMESSA ON ZORFA_FIN.TITULO_RECEBER "
                             "BEGIN SELECT RAISE(ABORT, 'título bloqueado'); END"))
        << gatilho.lastError().text().toStdString();
    const QVariant h = db().driver()->handle();
    // The connection's native sqlite3 handle is used to reach the ERP state that holds the
    // replication flag.
    auto* estado = erp::estadoDe(*static_cast<sqlite3* const*>(h.data()));
    ASSERT_NE(estado, nullptr);
    // The failure must reach the caller as Erro, and replicacao must read true again afterwards,
    // exactly as after the successful run once the trigger is dropped.
    EXPECT_THROW(data::geracao::gravaTipoRemessaTitulos(db().connectionName(), static_cast<double>(remessa()), 1), Erro);
    EXPECT_TRUE(estado->replicacao);
    gatilho.exec("DROP TRIGGER recusa_tipo");
    data::geracao::gravaTipoRemessaTitulos(db().connectionName(), static_cast<double>(remessa()), 1);
    EXPECT_TRUE(estado->replicacao);
}

TEST_F(GeracaoFluxo, ContadorDoDiaContaAsRemessasDaContaNoDia) {
    const QString c = db().connectionName();
    // remessasDoDia counts the remittances of the same account on the same day as the given one;
    // the demo remittance itself makes the count at least 1.
    const int antes = data::geracao::remessasDoDia(c, static_cast<double>(remessa()));
    EXPECT_GE(antes, 1);
    // A copy with the same company, bank, account and day, under another id, must raise the count
    // by one.
    exec("INSERT INTO ZORFA_FIN.REMESSA (SEQUENCIAL_REMESSA, CODIGO_EMPRESA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
         "NUMERO_REMESSA) SELECT 9901, CODIGO_EMPRESA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA, 99 FROM ZORFA_FIN.REMESSA "
         "WHERE SEQUENCIAL_REMESSA = " + std::to_string(remessa()));
    EXPECT_EQ(data::geracao::remessasDoDia(c, static_cast<double>(remessa())), antes + 1);
    // An id with no remittance still gives 1, as the test expects.
    EXPECT_EQ(data::geracao::remessasDoDia(c, 0), 1);
}

}  // namespace
}  // namespace quelvora::remessa
