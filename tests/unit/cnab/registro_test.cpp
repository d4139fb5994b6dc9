// The field engine: pictures, text rules, overflow and missing columns.
#include <gtest/gtest.h>

#include "cnab/registro.hpp"
#include "quelvora/erros.hpp"

using namespace quelvora;
using namespace quelvora::cnab;

namespace {

std::string_view dobro(const Linha& l, std::string& s) {
    s = std::to_string(2 * l.inteiro(Col::VALOR));
    return s;
}

constexpr Registro kTeste = registro("teste", 1, 60, {
    lit(  1, "T"),
    num(   2,  5, col(Col::NUMERO_REMESSA)),
    alfa(  7, 10, col(Col::RAZAO_SOCIAL_CLIENTE), Tx::Texto),
    zero( 17,  6, col(Col::NOSSO_NUMERO)),
    espaco(23, 6, col(Col::NUMERO_TITULO), Tx::Maiusculas),
    num(  29,  8, calc("dobro do valor", dobro)),
    alfa( 37,  4, cte("AB")),
    zeros(41,  3),
    brancos(44, 3),
    num(  47,  6, kNumeroLinha),
    alfa( 53,  8, col(Col::CIDADE_CLIENTE), Tx::Nenhuma, 3),
});

// A family member: the reference with two fields merged and one replaced.
constexpr Registro kMembro = patch(kTeste, {alfa(41, 6, cte("XY")), lit(1, "M")});
static_assert(kMembro.n == kTeste.n - 1);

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

std::string monta(const Registro& r, MemoryRowSource& f) {
    Montador m("ex_teste");
    std::string out;
    m.monta(r, Linha(f), "7", out);
    return out;
}

auto linhaPadrao() {
    return fonte({{"NUMERO_REMESSA", " 42 "}, {"RAZAO_SOCIAL_CLIENTE", "  João d'Ávila Comércio Ltda"},
                  {"NOSSO_NUMERO", " 12"}, {"NUMERO_TITULO", "nf 1/12345"}, {"VALOR", "0150"},
                  {"CIDADE_CLIENTE", "São Paulo"}, {"SEU_NUMERO", "0001"}});
}

TEST(Registro, cadaFiguraComoOManualDiz) {
    auto f = linhaPadrao();
    const std::string r = monta(kTeste, f);
    ASSERT_EQ(r.size(), 60u);
    EXPECT_EQ(r.substr(0, 1), "T");
    EXPECT_EQ(r.substr(1, 5), "00042");       // 9: trimmed, zeros on the left
    EXPECT_EQ(r.substr(6, 10), "JOAO D AVI");  // X text: accents mapped, upper-cased, cut
    EXPECT_EQ(r.substr(16, 6), "000 12");     // Z: not trimmed
    EXPECT_EQ(r.substr(22, 6), "NF 1/1");     // S: cut, ASCII upper-cased
    EXPECT_EQ(r.substr(28, 8), "00000300");   // computed
    EXPECT_EQ(r.substr(36, 4), "AB  ");
    EXPECT_EQ(r.substr(40, 6), "000   ");
    EXPECT_EQ(r.substr(46, 6), "000007");
    EXPECT_EQ(r.substr(52, 8), "S\xE3o     ");  // first 3 characters, Windows-1252
}

TEST(Registro, membroEhAReferenciaComPatch) {
    auto f = linhaPadrao();
    const std::string r = monta(kMembro, f);
    ASSERT_EQ(r.size(), 60u);
    EXPECT_EQ(r.substr(0, 1), "M");
    EXPECT_EQ(r.substr(40, 6), "XY    ");
    EXPECT_EQ(r.substr(1, 5), "00042");
}

TEST(Registro, zerosAEsquerdaNaoContamComoEstouro) {
    auto f = fonte({{"NUMERO_REMESSA", "0000042"}, {"RAZAO_SOCIAL_CLIENTE", ""}, {"NOSSO_NUMERO", "0000000012"},
                    {"NUMERO_TITULO", ""}, {"VALOR", "0"}, {"CIDADE_CLIENTE", std::nullopt}});
    const std::string r = monta(kTeste, f);
    EXPECT_EQ(r.substr(1, 5), "00042");
    EXPECT_EQ(r.substr(16, 6), "000012");
    EXPECT_EQ(r.substr(52, 8), "        ");  // null reads as empty
}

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

TEST(Registro, estouroDeCampoCalculadoENaoNumerico) {
    auto grande = fonte({{"NUMERO_REMESSA", "1"}, {"RAZAO_SOCIAL_CLIENTE", ""}, {"NOSSO_NUMERO", "1"},
                         {"NUMERO_TITULO", ""}, {"VALOR", "99999999"}, {"CIDADE_CLIENTE", ""}});
    EXPECT_THROW(monta(kTeste, grande), ErroCampo);
    auto texto = fonte({{"NUMERO_REMESSA", "1"}, {"RAZAO_SOCIAL_CLIENTE", ""}, {"NOSSO_NUMERO", "1"},
                        {"NUMERO_TITULO", ""}, {"VALOR", "12,5"}, {"CIDADE_CLIENTE", ""}});
    EXPECT_THROW(monta(kTeste, texto), ErroCampo);
}

TEST(Registro, colunaAusenteEhCampoNaoEncontrado) {
    auto f = fonte({{"NUMERO_REMESSA", "1"}});
    try {
        monta(kTeste, f);
        FAIL();
    } catch (const ErroCampoNaoEncontrado& e) {
        EXPECT_STREQ(e.what(), "Campo 'RAZAO_SOCIAL_CLIENTE' não encontrado em qryTeste.");
    }
}

TEST(Linha, centesimosDeNumerosDecimais) {
    auto f = fonte({{"PORCENTAGEM_MULTA", "2.5"}, {"VALOR_MULTA", "3,805"}, {"VALOR", ""}});
    const Linha l(f);
    EXPECT_EQ(l.centesimos(Col::PORCENTAGEM_MULTA), 250);
    EXPECT_EQ(l.centesimos(Col::VALOR_MULTA), 381);
    EXPECT_EQ(l.centesimos(Col::VALOR), 0);
}

}  // namespace
