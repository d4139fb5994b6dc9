// Inspection and validation with the library's tables: a golden remittance and real bank return
// files recognised and decoded field by field, and hand-broken copies of golden remittances giving
// exactly the problem lines a user would read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cnab/inspecao.hpp"

using namespace quelvora::cnab::inspecao;
namespace fs = std::filesystem;

namespace {

// The root folders come from the QV_ macros, and every test joins a relative path onto them.
const std::string kGolden = QV_GOLDEN_INSPECAO;
const std::string kBancos = QV_BANCOS_INSPECAO;

// Reads the whole file as bytes; a missing file yields an empty string, which the breakage test
// checks for.
std::string le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every call writes to the same per-process path, so each broken copy replaces the one before it,
// and the caller deletes it once validated.
std::string grava(const std::string& bytes) {
    const fs::path p = fs::temp_directory_path() / ("qv_inspecao_" + std::to_string(::getpid()) + ".rem");
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

// The byte offset of a position (1-based) of a line (1-based) of a CR LF file.
std::size_t em(const std::string& bytes, int linha, int pos) {
    std::size_t i = 0;
    for (int l = 1; l < linha; ++l) i = bytes.find('\n', i) + 1;
    return i + static_cast<std::size_t>(pos - 1);
}

// Recognition runs on a sample of the file's lines, optionally steered by a requested export name.
// The first candidate is used, and a file with no candidate throws instead of returning.
const LayoutDescrito& layoutDe(const std::string& caminho, std::string_view pedido = {}) {
    const Reconhecimento r = reconhece(linhasDeAmostra(caminho), pedido);
    if (r.candidatos.empty()) throw std::runtime_error("nenhum layout para " + caminho);
    return *r.candidatos.front();
}

// Every line is fed with its CR LF flag, and conclui is called after the last line, so problems
// that depend on the whole file are included. Each problem is formatted into the text a user would
// read.
std::vector<std::string> valida(const std::string& caminho, std::string_view pedido) {
    std::vector<std::string> problemas;
    Validador v(layoutDe(caminho, pedido), [&](const Problema& p) { problemas.push_back(formata(p)); });
    LinhasArquivo arquivo(caminho);
    std::string linha;
    bool crlf = false;
    while (arquivo.proxima(linha, crlf)) v.linha(linha, crlf);
    v.conclui();
    return problemas;
}

// The decoded value of the field named `nome` on line `n` of the file.
std::string valorDe(const std::string& caminho, long n, std::string_view nome, std::string* bruto = nullptr) {
    // The layout comes from recognition alone, with no requested name. The lines before n are read
    // but only line n is decoded. A field with a defect returns the defect text instead of its
    // value, so an expectation on the value fails and shows why.
    const LayoutDescrito& l = layoutDe(caminho);
    LinhasArquivo arquivo(caminho);
    std::string linha;
    bool crlf = false;
    for (long i = 1; arquivo.proxima(linha, crlf); ++i) {
        if (i != n) continue;
        const RegistroLido r = inspeciona(l, linha, n);
        for (const CampoLido& c : r.campos)
            if (c.campo->nome == nome) {
                if (bruto != nullptr) *bruto = c.bruto;
                return c.defeito.empty() ? c.valor : "defeito: " + c.defeito;
            }
    }
    // Returned when line n does not exist or has no field of that name, so the expectation fails
    // with a readable value.
    return "(campo não encontrado)";
}

// The header and line lengths make the file CNAB 444 rather than plain 400. Decoded values come
// back formatted: money in reais with thousands separators, dates as dd/mm/yyyy, and the document
// number typed and punctuated.
TEST(InspecaoReconhecimento, remessaDoBradescoPeloHeaderEComprimentos) {
    const std::string f = kGolden + "/ex_gera_remessa_cobranca_bradesco/titulos/esperado.rem";
    const Reconhecimento r = reconhece(linhasDeAmostra(f), {});
    EXPECT_EQ(r.formato, "CNAB 444");
    EXPECT_FALSE(r.retorno);
    EXPECT_EQ(r.banco, "237");
    ASSERT_FALSE(r.candidatos.empty());
    EXPECT_EQ(r.candidatos.front()->exportacao, "ex_gera_remessa_cobranca_bradesco");
    EXPECT_EQ(valorDe(f, 2, "VALOR"), "R$ 1.520,50");
    EXPECT_EQ(valorDe(f, 2, "DATA_VENCIMENTO"), "15/01/2027");
    EXPECT_EQ(valorDe(f, 2, "CPF_CNPJ_CLIENTE"), "CNPJ 11.222.333/0001-81");
    EXPECT_EQ(valorDe(f, 2, "RAZAO_SOCIAL_CLIENTE"), "JOAO CAMARA & FILHOS LTDA");
}

// One real return file, what recognition must report for it, and one decoded field on one line.
// Several cases share a file to cover different fields.
struct ArquivoReal {
    const char* arquivo;
    const char* formato;
    const char* banco;
    const char* leitor;  // the reader chosen
    long linha;
    const char* campo;
    const char* valor;
};

class InspecaoArquivosReais : public testing::TestWithParam<ArquivoReal> {};

// Every real file must be recognised as a return rather than a remittance, and decoding uses the
// candidate that recognition ranks first.
TEST_P(InspecaoArquivosReais, reconheceEDecodifica) {
    const ArquivoReal& c = GetParam();
    const std::string f = kBancos + "/" + c.arquivo;
    const Reconhecimento r = reconhece(linhasDeAmostra(f), {});
    EXPECT_EQ(r.formato, c.formato);
    EXPECT_TRUE(r.retorno);
    EXPECT_EQ(r.banco, c.banco);
    ASSERT_FALSE(r.candidatos.empty());
    EXPECT_EQ(r.candidatos.front()->exportacao, c.leitor);
    EXPECT_EQ(valorDe(f, c.linha, c.campo), c.valor);
}

// Header and trailer fields are named by descriptions, while detail fields use column-style names.
// The name generator numbers the cases because file names with dots and dashes are not valid test
// names.
INSTANTIATE_TEST_SUITE_P(
    Bancos, InspecaoArquivosReais,
    testing::Values(
        ArquivoReal{"kivanio__brcobranca__bradesco__CNAB400BRADESCO.RET", "CNAB 400", "237",
                    "ex_importa_retorno_cobranca_creditpartners", 2, "VALOR_PAGO", "R$ 1.450,00"},
        ArquivoReal{"kivanio__brcobranca__bradesco__CNAB400BRADESCO.RET", "CNAB 400", "237",
                    "ex_importa_retorno_cobranca_creditpartners", 2, "DATA_CREDITO", "15/05/2015"},
        ArquivoReal{"Trust-Code__python-cnab__itau__cobranca.itau.ret", "CNAB 240", "341",
                    "ex_importa_retorno_cobranca_cnab240", 4, "DATA_MOVIMENTO", "05/07/2012"},
        ArquivoReal{"Trust-Code__python-cnab__itau__cobranca.itau.ret", "CNAB 240", "341",
                    "ex_importa_retorno_cobranca_cnab240", 3, "CODIGO_OCORRENCIA", "2"},
        ArquivoReal{"Brunomm__br_boleto__sicredi__sicredi.ret", "CNAB 400", "748", "ex_importa_retorno_cobranca_sicredi",
                    2, "CODIGO_OCORRENCIA", "6"},
        // Headers and trailers field by field, with the tables of the bank's family.
        ArquivoReal{"kivanio__brcobranca__bradesco__CNAB400BRADESCO.RET", "CNAB 400", "237",
                    "ex_importa_retorno_cobranca_creditpartners", 1, "data de gravação", "15/05/2015"},
        ArquivoReal{"kivanio__brcobranca__bradesco__CNAB400BRADESCO.RET", "CNAB 400", "237",
                    "ex_importa_retorno_cobranca_creditpartners", 8, "valor total em cobrança simples", "R$ 8.645,00"},
        ArquivoReal{"Trust-Code__python-cnab__itau__cobranca.itau.ret", "CNAB 240", "341",
                    "ex_importa_retorno_cobranca_cnab240", 1, "data de geração", "05/07/2012"},
        ArquivoReal{"Trust-Code__python-cnab__itau__cobranca.itau.ret", "CNAB 240", "341",
                    "ex_importa_retorno_cobranca_cnab240", 7, "valor total em cobrança simples", "R$ 300,00"},
        ArquivoReal{"Trust-Code__python-cnab__itau__cobranca.itau.ret", "CNAB 240", "341",
                    "ex_importa_retorno_cobranca_cnab240", 8, "quantidade de registros", "8"},
        ArquivoReal{"Brunomm__br_boleto__sicredi__sicredi.ret", "CNAB 400", "748", "ex_importa_retorno_cobranca_sicredi",
                    1, "data de gravação", "06/12/2016"}),
    [](const auto& p) { return "caso" + std::to_string(p.index); });

// The golden remittances validated as a user would: sound but for the Bradesco one, whose made-up
// nosso número carries a check digit the bank's rule does not give.
TEST(InspecaoValidacao, arquivosDourados) {
    // A file path relative to kGolden and the exact, ordered list of problems it must yield.
    struct Caso {
        const char* arquivo;
        std::vector<std::string> problemas;
    };
    for (const Caso& c : std::initializer_list<Caso>{
             {"ex_gera_remessa_cobranca_bradesco/titulos/esperado.rem",
              {"linha 2, posições 071-082, campo nosso número: dígito do nosso número não confere: pela regra do "
               "Bradesco (carteira 0009) 00000004711 tem dígito 5, não P"}},
             {"ex_gera_remessa_cobranca_cnab240/banco341_indice0/esperado.rem", {}},
             {"ex_gera_remessa_cobranca_santander/titulos/esperado.rem", {}},
             // Banco Real: the payer's CPF written as its 11 digits followed by "000".
             {"ex_gera_remessa_cobranca_real/titulos/esperado.rem", {}}}) {
        SCOPED_TRACE(c.arquivo);
        // The whole vectors are compared, so any extra problem, or any problem out of order, also
        // fails the test.
        EXPECT_EQ(valida(kGolden + "/" + c.arquivo, {}), c.problemas);
    }
}

TEST(InspecaoValidacao, cpfSeguidoDeZerosDoRealDecodificado) {
    const std::string f = kGolden + "/" + "ex_gera_remessa_cobranca_real/titulos/esperado.rem";
    EXPECT_EQ(valorDe(f, 4, "CNPJ"), "CPF 123.456.789-09");
    EXPECT_EQ(valorDe(f, 2, "CNPJ"), "CNPJ 11.222.333/0001-81");
}

// Every declaration of nosso número or document form names fields the writer's records have.
TEST(InspecaoValidacao, declaracoesDosEscritoresNomeiamCampos) {
    // The list must be empty for every layout; the layout's name is streamed so that a failure
    // points at it.
    for (const LayoutDescrito& l : layouts()) EXPECT_EQ(l.incoerencias, std::vector<std::string>{}) << l.nome();
}

// A golden remittance broken by hand, and the problem line it must give.
struct Quebra {
    const char* nome;
    const char* arquivo;
    // Edits the golden bytes in place at offsets taken from em, so its positions count from 1,
    // like the problem texts.
    std::function<void(std::string&)> quebra;
    const char* esperado;
};

// The paths are relative to kGolden, and the part before the first slash is the export name that
// the test requests.
const std::string kBradesco = "ex_gera_remessa_cobranca_bradesco/titulos/esperado.rem";
const std::string k240 = "ex_gera_remessa_cobranca_cnab240/banco341_indice0/esperado.rem";
const std::string kSantander = "ex_gera_remessa_cobranca_santander/titulos/esperado.rem";
const std::string kReal = "ex_gera_remessa_cobranca_real/titulos/esperado.rem";
const std::string kSafra = "ex_gera_remessa_cobranca_safra/titulos/esperado.rem";

std::vector<Quebra> quebras() {
    return {
        {"letrasNoValor", kBradesco.c_str(), [](std::string& b) { b[em(b, 2, 130)] = 'A'; },
         "linha 2, posições 127-139, campo VALOR: letras ou brancos em campo numérico"},
        {"dataImpossivel", kBradesco.c_str(), [](std::string& b) { b.replace(em(b, 2, 121), 2, "32"); },
         "linha 2, posições 121-126, campo DATA_VENCIMENTO: data impossível"},
        {"byteForaDoWindows1252", kBradesco.c_str(), [](std::string& b) { b[em(b, 2, 240)] = '\x81'; },
         "linha 2, posições 235-274, campo RAZAO_SOCIAL_CLIENTE: caractere fora do Windows-1252 ou de controle"},
        {"registroCurto", kBradesco.c_str(), [](std::string& b) { b.erase(em(b, 1, 200), 1); },
         "linha 1: registro com 399 posições em vez de 400"},
        {"semCr", kBradesco.c_str(), [](std::string& b) { b.erase(em(b, 1, 401), 1); },
         "linha 1: a linha não termina em CR LF"},
        {"sequencialPulado", kBradesco.c_str(), [](std::string& b) { b.replace(em(b, 3, 395), 6, "000009"); },
         "linha 3, posições 395-400, campo numero da linha: número 9 onde se esperava 3"},
        {"semTrailer", kBradesco.c_str(), [](std::string& b) { b.erase(b.rfind("\r\n", b.size() - 3) + 2); },
         "linha 4: o arquivo não termina pelo trailer"},
        {"cnpjErrado", kBradesco.c_str(), [](std::string& b) { b[em(b, 2, 234)] = '2'; },
         "linha 2, posições 221-234, campo CPF_CNPJ_CLIENTE: dígitos verificadores de CPF/CNPJ não conferem"},
        {"literalErrado", kBradesco.c_str(), [](std::string& b) { b[em(b, 2, 94)] = 'S'; },
         "linha 2, posições 094, campo literal: esperado \"N\""},
        {"quantidadeDeTitulos", kReal.c_str(), [](std::string& b) { b.replace(em(b, 6, 2), 6, "000005"); },
         "linha 6, posições 002-007, campo QUANTIDADE_TITULOS: conta 5 títulos, o arquivo tem 2"},
        {"somaDosTitulos", kSantander.c_str(), [](std::string& b) { b.replace(em(b, 4, 8), 13, "0000000162041"); },
         "linha 4, posições 008-020, campo valor total: soma 162041 centavos, os detalhes somam 162040"},
        {"nossoNumeroBradesco", kBradesco.c_str(), [](std::string& b) { b.replace(em(b, 3, 71), 12, "000000000012"); },
         "linha 3, posições 071-082, campo nosso número: dígito do nosso número não confere: pela regra do Bradesco "
         "(carteira 0009) 00000000001 tem dígito 1, não 2"},
        {"nossoNumeroSafra", kSafra.c_str(), [](std::string& b) { b.replace(em(b, 3, 63), 9, "945502002"); },
         "linha 3, posições 063-071, campo NOSSO_NUMERO: dígito do nosso número não confere: pela regra do Banco Safra "
         "94550200 tem dígito 1, não 2"},
        {"cpfDoRealComDigitoErrado", kReal.c_str(), [](std::string& b) { b[em(b, 4, 231)] = '8'; },
         "linha 4, posições 221-234, campo CNPJ: dígitos verificadores de CPF/CNPJ não conferem"},
        {"segmentoSemDetalhe", k240.c_str(), [](std::string& b) { b.erase(em(b, 3, 1), 242); },
         "linha 3: registro complementar (segmento Q) fora de ordem: sem detalhe antes"},
        {"contagemDoLote", k240.c_str(), [](std::string& b) { b.replace(em(b, 9, 18), 6, "000007"); },
         "linha 9, posições 018-023, campo quantidade de registros: conta 7 registros, o lote tem 8"},
        {"contagemDoArquivo", k240.c_str(), [](std::string& b) { b.replace(em(b, 10, 24), 6, "000003"); },
         "linha 10, posições 024-029, campo quantidade de registros: conta 3 registros, o arquivo tem 10"},
    };
}

class InspecaoQuebras : public testing::TestWithParam<Quebra> {};

// Breaks a copy, then validates it with the export named by the path, so recognition cannot choose
// another layout. All problems are printed if the expected one is absent.
TEST_P(InspecaoQuebras, relataOProblemaNoLugarCerto) {
    const Quebra& q = GetParam();
    const std::string nome(q.arquivo);
    std::string bytes = le(kGolden + "/" + nome);
    // An empty read means the golden file was not found; stopping here keeps the edit from
    // indexing into an empty string.
    ASSERT_FALSE(bytes.empty());
    q.quebra(bytes);
    const std::string caminho = grava(bytes);
    const std::string exportacao = nome.substr(0, nome.find('/'));
    const std::vector<std::string> problemas = valida(caminho, exportacao);
    // The copy is deleted before the expectation, so a failing case leaves nothing behind.
    fs::remove(caminho);
    std::string todos;
    for (const std::string& p : problemas) todos += p + "\n";
    // The expected text only has to be among the problems, because one broken byte can also upset
    // totals or sequence numbers.
    EXPECT_NE(std::find(problemas.begin(), problemas.end(), q.esperado), problemas.end()) << todos;
}

// Each case's nome becomes its test name, so names must stay unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Remessas, InspecaoQuebras, testing::ValuesIn(quebras()),
                         [](const auto& p) { return std::string(p.param.nome); });

}  // namespace
