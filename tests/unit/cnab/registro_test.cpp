// The field engine: pictures, text rules, overflow and missing columns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cnab/registro.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;

namespace {

// Reads VALOR as an integer, doubles it and keeps the text in the caller's buffer, so the returned
// view lasts as long as s. VALOR "0150" gives 150, which is written as "300".
std::string_view dobro(const Linha& l, std::string& s) {
    s = std::to_string(2 * l.inteiro(Col::VALOR));
    return s;
}

// A 60-character record whose fields, given as 1-based start and length, tile it exactly: 1, 2-6,
// 7-16, 17-22, 23-28, 29-36, 37-40, 41-43, 44-46, 47-52 and 53-60. The last field keeps only the
// first 3 characters of its column.
constexpr Registro kTeste = registro("teste", 1, 60, {
    lit(  1, "T"),
    num(   2,  5, col(Col::NUMERO_REMESSA)),
    alfa(  7, 10, col(Col::RAZAO_SOCIAL_CLIENTE), Tx::Texto),
    zero( 17,  6, col(Col::NOSSO_NUMERO)),
    primeirosDe(espaco(23, 6, col(Col::NUMERO_TITULO), Tx::Maiusculas)),
    num(  29,  8, calc("dobro do valor", dobro)),
    alfa( 37,  4, cte("AB")),
    zeros(41,  3),
    brancos(44, 3),
    num(  47,  6, kNumeroLinha),
    alfa( 53,  8, col(Col::CIDADE_CLIENTE), Tx::Nenhuma, 3),
});

// A family member: the reference with two fields merged and one replaced.
constexpr Registro kMembro = patch(kTeste, {alfa(41, 6, cte("XY")), lit(1, "M")});
// The six-character field at 41 covers both the zeros at 41-43 and the blanks at 44-46, so they
// merge into one field and the count drops by one. The literal at 1 is replaced in place.
static_assert(kMembro.n == kTeste.n - 1);

// Builds a one-row query with the columns in the given order, where a nullopt is a null column.
// first() puts the cursor on that row so a Linha can read it.
MemoryRowSource fonte(std::vector<std::pair<std::string, std::optional<std::string>>> valores) {
    std::vector<std::string> colunas;
    MemoryRowSource::Row linha;
    for (auto& [c, v] : valores) {
        colunas.push_back(c);
        linha.push_back(v);
    }
    MemoryRowSource f("qryTeste", colunas);
    f.addRow(linha);
    f.first();
    return f;
}

// Assembles one record. The writer name "ex_teste" shows up in error messages, and "7" is the line
// number written by kNumeroLinha.
std::string monta(const Registro& r, MemoryRowSource& f) {
    Montador m("ex_teste");
    std::string out;
    m.monta(r, Linha(f), "7", out);
    return out;
}

// Values that need trimming, accent mapping and cutting; NUMERO_TITULO is longer than its field.
auto linhaPadrao() {
    return fonte({{"NUMERO_REMESSA", " 42 "}, {"RAZAO_SOCIAL_CLIENTE", "  João d'Ávila Comércio Ltda"},
                  {"NOSSO_NUMERO", "12"}, {"NUMERO_TITULO", "nf 1/12345"}, {"VALOR", "0150"},
                  {"CIDADE_CLIENTE", "São Paulo"}, {"SEU_NUMERO", "0001"}});
}

TEST(Registro, cadaFiguraComoOManualDiz) {
    auto f = linhaPadrao();
    const std::string r = monta(kTeste, f);
    ASSERT_EQ(r.size(), 60u);
    EXPECT_EQ(r.substr(0, 1), "T");
    EXPECT_EQ(r.substr(1, 5), "00042");       // 9: trimmed, zeros on the left
    EXPECT_EQ(r.substr(6, 10), "JOAO D AVI");  // X text: accents mapped, upper-cased, cut
    EXPECT_EQ(r.substr(16, 6), "000012");     // Z: zeros on the left
    EXPECT_EQ(r.substr(22, 6), "NF 1/1");     // S, first 6 of: cut, ASCII upper-cased
    EXPECT_EQ(r.substr(28, 8), "00000300");   // computed
    EXPECT_EQ(r.substr(36, 4), "AB  ");
    EXPECT_EQ(r.substr(40, 6), "000   ");
    EXPECT_EQ(r.substr(46, 6), "000007");
    EXPECT_EQ(r.substr(52, 8), "S\xE3o     ");  // first 3 characters, Windows-1252
}

// Only position 1 and the merged 41-46 differ from the reference record.
TEST(Registro, membroEhAReferenciaComPatch) {
    auto f = linhaPadrao();
    const std::string r = monta(kMembro, f);
    ASSERT_EQ(r.size(), 60u);
    EXPECT_EQ(r.substr(0, 1), "M");
    EXPECT_EQ(r.substr(40, 6), "XY    ");
    EXPECT_EQ(r.substr(1, 5), "00042");
}

// "0000042" fits 9(5) because its leading zeros are dropped before the length check.
TEST(Registro, zerosAEsquerdaNaoContamComoEstouro) {
    auto f = fonte({{"NUMERO_REMESSA", "0000042"}, {"RAZAO_SOCIAL_CLIENTE", ""}, {"NOSSO_NUMERO", "0000000012"},
                    {"NUMERO_TITULO", ""}, {"VALOR", "0"}, {"CIDADE_CLIENTE", std::nullopt}});
    const std::string r = monta(kTeste, f);
    EXPECT_EQ(r.substr(1, 5), "00042");
    EXPECT_EQ(r.substr(16, 6), "000012");
    EXPECT_EQ(r.substr(52, 8), "        ");  // null reads as empty
}

// The query has only two columns. The overflowing 9(5) field comes before the first missing
// column, so the overflow is raised first, and the message names the title by its SEU_NUMERO.
TEST(Registro, numeroQueNaoCabeEhErroComTodosOsDados) {
    auto f = fonte({{"NUMERO_REMESSA", "123456"}, {"SEU_NUMERO", "00000000010000000000000123"}});
    try {
        monta(kTeste, f);
        FAIL() << "deveria recusar";
    } catch (const ErroCampo& e) {
        const std::string m = e.what();
        for (const char* parte : {"123456", "NUMERO_REMESSA", "002-006", "9(5)", "teste", "ex_teste",
                                  "00000000010000000000000123"})
            EXPECT_NE(m.find(parte), std::string::npos) << parte << " ausente em: " << m;
    }
}

// 99999999 doubled is 199999998, nine digits for a 9(8) field. "12,5" cannot be read as an
// integer, and that is also reported as ErroCampo.
TEST(Registro, estouroDeCampoCalculadoENaoNumerico) {
    auto grande = fonte({{"NUMERO_REMESSA", "1"}, {"RAZAO_SOCIAL_CLIENTE", ""}, {"NOSSO_NUMERO", "1"},
                         {"NUMERO_TITULO", ""}, {"VALOR", "99999999"}, {"CIDADE_CLIENTE", ""}});
    EXPECT_THROW(monta(kTeste, grande), ErroCampo);
    auto texto = fonte({{"NUMERO_REMESSA", "1"}, {"RAZAO_SOCIAL_CLIENTE", ""}, {"NOSSO_NUMERO", "1"},
                        {"NUMERO_TITULO", ""}, {"VALOR", "12,5"}, {"CIDADE_CLIENTE", ""}});
    EXPECT_THROW(monta(kTeste, texto), ErroCampo);
}

// The first field reading a missing column fails, naming the column and the query.
TEST(Registro, colunaAusenteEhCampoNaoEncontrado) {
    auto f = fonte({{"NUMERO_REMESSA", "1"}});
    try {
        monta(kTeste, f);
        FAIL();
    } catch (const ErroCampoNaoEncontrado& e) {
        EXPECT_STREQ(e.what(), "Campo 'RAZAO_SOCIAL_CLIENTE' não encontrado em qryTeste.");
    }
}

// Data that would corrupt a record or change what the bank reads: each case writes the field as
// shown, or (null) stops with a message naming the field, its positions and the title.
constexpr Registro kDados = registro("dados", 1, 38, {
    alfa(  1, 10, col(Col::RAZAO_SOCIAL_CLIENTE), Tx::Texto),          // names: controls become blanks
    espaco(11, 3, col(Col::CARTEIRA_IMPRESSAO)),                     // S(3): a longer code is refused
    primeirosDe(espaco(14, 2, col(Col::ESPECIE_BOLETO))),            // S(2) "first 2 of": cut
    num(  16,  6, col(Col::VALOR)),                                  // 9(6)
    zero( 22,  4, col(Col::NOSSO_NUMERO)),                           // Z(4)
    comLetras(zero(26, 4, col(Col::NUMERO_TITULO))),                 // Z(4) that takes letters
    quebraDeLinha(espaco(30, 3, col(Col::FONE_CLIENTE))),            // declared line break (S: not trimmed)
    num(  33,  6, kNumeroLinha),                                     // line number 9(6)
});

// caso names the test. coluna is the column replaced, or "numero" to replace the line number
// instead. pos is 1-based. A null esperado means the record must be refused.
struct CasoDado {
    const char* caso;
    const char* coluna;
    std::string valor;
    std::size_t pos, len;
    const char* esperado;  // null: refused
};

class Dados : public testing::TestWithParam<CasoDado> {};

TEST_P(Dados, escritoOuRecusadoNuncaCortadoEmSilencio) {
    const CasoDado& c = GetParam();
    // Defaults that fit every field of kDados. SEQUENCIAL_TITULO_RECEBER is the only title key
    // present.
    std::vector<std::pair<std::string, std::optional<std::string>>> valores{
        {"RAZAO_SOCIAL_CLIENTE", "Ana"}, {"CARTEIRA_IMPRESSAO", "109"}, {"ESPECIE_BOLETO", "DM"},
        {"VALOR", "152050"},             {"NOSSO_NUMERO", "4711"},      {"NUMERO_TITULO", "12P"},
        {"FONE_CLIENTE", "1"},           {"SEQUENCIAL_TITULO_RECEBER", "4711"}};
    // Only the case's column is replaced. With "numero", every column keeps its default.
    for (auto& [coluna, v] : valores)
        if (coluna == c.coluna) v = c.valor;
    auto f = fonte(valores);
    Montador m("ex_teste");
    std::string out;
    // The line number is passed as text, so "1000000" can test the overflow of the 9(6) field.
    const std::string numero = std::string(c.coluna) == "numero" ? c.valor : "7";
    if (c.esperado == nullptr) {
        try {
            m.monta(kDados, Linha(f), numero, out);
            FAIL() << "deveria recusar";
        } catch (const ErroCampo& e) {
            const std::string msg = e.what();
            // The older Itaú query has no SEU_NUMERO: the title is named by its key.
            for (const char* parte : {"ex_teste", "dados", "SEQUENCIAL_TITULO_RECEBER \"4711\"", "posições"})
                EXPECT_NE(msg.find(parte), std::string::npos) << parte << " ausente em: " << msg;
            // The refused value may hold CR or LF, yet the message must carry none.
            EXPECT_EQ(msg.find_first_of("\r\n"), std::string::npos) << msg;
        }
        return;
    }
    m.monta(kDados, Linha(f), numero, out);
    ASSERT_EQ(out.size(), 38u);
    // pos - 1 turns the 1-based position into a substr offset.
    EXPECT_EQ(out.substr(c.pos - 1, c.len), c.esperado);
}

// For example, "Rua A\r\n1Rua B" has CR and LF turned into blanks and is upper-cased and cut to 10
// characters: "RUA A  1RU". A declared break keeps CR LF, but a NUL or tab in it still becomes a
// blank.
INSTANTIATE_TEST_SUITE_P(
    Casos, Dados,
    testing::Values(
        CasoDado{"cr_lf_no_nome", "RAZAO_SOCIAL_CLIENTE", "Rua A\r\n1Rua B", 1, 10, "RUA A  1RU"},
        CasoDado{"tab_nul_sub_del", "RAZAO_SOCIAL_CLIENTE", std::string("A\tB\x1A" "C\x7F" "D") + '\0' + "E", 1, 10,
                 "A B C D E "},
        CasoDado{"c1_no_nome", "RAZAO_SOCIAL_CLIENTE", "A\u0085B", 1, 10, "A B       "},
        CasoDado{"quebra_declarada", "FONE_CLIENTE", "\r\n8", 30, 3, "\r\n8"},
        CasoDado{"quebra_declarada_sem_nul", "FONE_CLIENTE", std::string("\t") + '\0' + "8", 30, 3, "  8"},
        CasoDado{"carteira_cabe", "CARTEIRA_IMPRESSAO", "109", 11, 3, "109"},
        CasoDado{"carteira_longa", "CARTEIRA_IMPRESSAO", "1091", 0, 0, nullptr},
        CasoDado{"primeiros_corta", "ESPECIE_BOLETO", "DMI", 14, 2, "DM"},
        CasoDado{"valor_exponencial", "VALOR", "1e300", 0, 0, nullptr},
        CasoDado{"valor_negativo", "VALOR", "-152050", 0, 0, nullptr},
        CasoDado{"valor_decimal", "VALOR", "1520.5", 0, 0, nullptr},
        CasoDado{"valor_letra", "VALOR", "12a", 0, 0, nullptr},
        CasoDado{"valor_vazio", "VALOR", "", 16, 6, "000000"},
        CasoDado{"z_com_branco", "NOSSO_NUMERO", " 12", 0, 0, nullptr},
        CasoDado{"z_com_letras_declarado", "NUMERO_TITULO", "12P", 26, 4, "012P"},
        CasoDado{"linha_999999", "numero", "999999", 33, 6, "999999"},
        CasoDado{"linha_1000000", "numero", "1000000", 0, 0, nullptr}),
    [](const auto& p) { return std::string(p.param.caso); });

// SEU_NUMERO, trimmed, wins over SEQUENCIAL_TITULO_RECEBER. With neither column, the title is
// named by its query.
TEST(Linha, tituloPelaChaveQueAConsultaTiver) {
    auto seu = fonte({{"SEU_NUMERO", " 0001 "}, {"SEQUENCIAL_TITULO_RECEBER", "9"}});
    EXPECT_EQ(Linha(seu).titulo(), "título SEU_NUMERO \"0001\"");
    auto chave = fonte({{"SEQUENCIAL_TITULO_RECEBER", "4711"}});
    EXPECT_EQ(Linha(chave).titulo(), "título SEQUENCIAL_TITULO_RECEBER \"4711\"");
    auto nada = fonte({{"VALOR", "1"}});
    EXPECT_EQ(Linha(nada).titulo(), "título sem chave na consulta qryTeste");
}

// "2.5" gives 250. A comma also marks decimals, and "3,805" rounds 380.5 up to 381. An empty value
// gives 0.
TEST(Linha, centesimosDeNumerosDecimais) {
    auto f = fonte({{"PORCENTAGEM_MULTA", "2.5"}, {"VALOR_MULTA", "3,805"}, {"VALOR", ""}});
    const Linha l(f);
    EXPECT_EQ(l.centesimos(Col::PORCENTAGEM_MULTA), 250);
    EXPECT_EQ(l.centesimos(Col::VALOR_MULTA), 381);
    EXPECT_EQ(l.centesimos(Col::VALOR), 0);
}

}  // namespace
