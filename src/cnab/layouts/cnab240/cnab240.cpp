// The records of each bank's CNAB 240 file, derived from the reference, and the two writers.
// Layout index 0 identifies the company by agency and account; index 1 by the company code the
// bank gave it (IDENTIFICACAO_EMPRESA_COBRANCA).
#include "cnab/layouts/cnab240/cnab240.hpp"

#include <cstdio>

#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab240/cnab240_registros.hpp"
#include "cnab/layouts/cnab400/sicoob400_registros.hpp"
#include "cnab/layouts/sicoob_regras.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::cnab::cnab240 {
namespace {

// Builds at compile time the CNAB 240 record sets for each bank and layout index by patching the
// generic records, and writes a remittance file with them. registrosDoBanco overwrites the account
// block in three records for index 0, then applies the bank's own patches; registrosSicoob adds
// the Sicoob writer's fields on top of the Banco::Sicoob set. At run time geraRegistros takes a
// set from kBancos, chosen by the first row's bank code and the layout index, or takes kSicoob,
// and grava240 writes it. valida counts the rows first and refuses batches above
// kMaximoTitulosLote. The enumerators' order is the first index of kBancos and of kNomes in
// layouts().
enum class Banco : std::uint8_t { Outro, Brasil, Itau, Sicoob };

// Casts a computed int position to std::uint16_t, so the account helpers can pass pos plus an
// offset as a field position.
constexpr std::uint16_t em(int pos) { return static_cast<std::uint16_t>(pos); }

// Company account block, index 0, banks other than 341: agency, its digit, account, its digit and
// one more character ("0" in the file header, a blank elsewhere).
consteval Registro contaPorAgencia(const Registro& r, int pos, bool zeroNoFim) {
    // The five fields span 5+1+12+1+1 = 20 positions and replace the 20-position
    // agency-and-account field of the base record. With pos 53 in the file header: agency 053-057,
    // its digit 058, account 059-070, its digit 071, last character 072.
    return patch(r, {
        zero(em(pos), 5, col(C::PREFIXO_AGENCIA), 5),                   // agência
        espaco(em(pos + 5), 1, col(C::DIGITO_AGENCIA), kMaiusculas, 1),  // dígito da agência
        zero(em(pos + 6), 12, col(C::CONTA_CORRENTE), 12),              // conta corrente
        espaco(em(pos + 18), 1, col(C::DIGITO_CONTA_CORRENTE), Tx::Nenhuma, 1),  // dígito da conta
        zeroNoFim ? lit(em(pos + 19), "0") : brancos(em(pos + 19), 1),  // dígito agência/conta
    });
}

// Company account block, index 0, Itaú.
consteval Registro contaItau(const Registro& r, int pos, bool zeroNoFim) {
    // Also 20 positions (1+4+1+7+5+1+1), so the same pos values work as for contaPorAgencia. With
    // pos 18 in segment P: agency 019-022, account 031-035, DAC at 037.
    return patch(r, {
        lit(em(pos), "0"),                                              // complemento
        zero(em(pos + 1), 4, col(C::PREFIXO_AGENCIA), 4),               // agência
        brancos(em(pos + 5), 1),                                        // complemento
        zeros(em(pos + 6), 7),                                          // complemento
        zero(em(pos + 13), 5, col(C::CONTA_CORRENTE), 5),               // conta
        brancos(em(pos + 18), 1),                                       // complemento
        zeroNoFim ? lit(em(pos + 19), "0") : brancos(em(pos + 19), 1),  // DAC
    });
}

// Itaú: the agreement field blank, its own reserved fields, the document number in 10 positions,
// the daily interest as an amount and the batch totals of simple and linked collection only.
consteval void itau(Registros240& r) {
    // The reserved tail keeps the base width of 69 positions (54 + 3 + 12) up to 240.
    r.headerArquivo = patch(r.headerArquivo, {
        brancos( 33, 20),                                             // 033-052 convênio
        brancos(172, 54), lit(226, "000"), brancos(229, 12),         // 172-240
    });
    r.headerLote = patch(r.headerLote, {
        lit( 12, "00"),                                               // 012-013
        brancos( 34, 20),                                             // 034-053 convênio
    });
    // The document number shrinks from 15 to 10 positions, and 073-077 becomes blank. The interest
    // code is fixed at "0", yet 127-141 carries VALOR_MORA_DIARIA rather than the base's monthly
    // percentage. The 225-240 tail is 2+13+1 = 16 positions.
    r.segmentoP = patch(r.segmentoP, {
        lit( 58, "00000"),                                            // 058-062 carteira e emissão
        alfa( 63, 10, col(C::NUMERO_TITULO), kMaiusculas),            // 063-072 nº do documento
        brancos( 73, 5),                                              // 073-077
        lit(118, "0"),                                                // 118     código do juros
        zero( 127, 15, col(C::VALOR_MORA_DIARIA)),                    // 127-141 juros de 1 dia
        lit(142, "0"),                                                // 142     código do desconto
        brancos(225, 2), zeros(227, 13), brancos(240, 1),            // 225-240
    });
    // The payer name is cut to 30, and 10 blanks keep the field's end at 073.
    r.segmentoQ = patch(r.segmentoQ, {
        espaco( 34, 30, col(C::RAZAO_SOCIAL_CLIENTE), kTexto, 30),    // 034-063 nome do pagador
        brancos( 64, 10),                                             // 064-073
    });
    // 46 zeros cover the count and value of both caucionada and descontada (6+17+6+17), ending at
    // 115.
    r.trailerLote = patch(r.trailerLote, {zeros(70, 46)});            // 070-115 sem caucionada e descontada
}

// Sicoob (bank 756 in the generic writer): the agreement field blank and its nosso número.
consteval void sicoobGenerico(Registros240& r) {
    r.headerArquivo = patch(r.headerArquivo, {brancos(33, 20)});      // 033-052 convênio
    r.headerLote = patch(r.headerLote, {brancos(34, 20)});            // 034-053 convênio
    // 10+2+2+1+5 positions fill 038-057, the same span as the base nosso número. The modalidade
    // comes from modalidadeSicoob: "03" when TIPO_COBRANCA is 1, otherwise "01".
    r.segmentoP = patch(r.segmentoP, {
        comLetras(zero(38, 10, col(C::NOSSO_NUMERO), kMaiusculas, 10)),        // 038-047 nosso número
        lit( 48, "01"),                                               // 048-049 parcela
        num(  50,  2, calc("modalidade", modalidadeSicoob)),          // 050-051 modalidade
        lit( 52, "4"),                                                // 052     tipo de formulário
        brancos( 53, 5),                                              // 053-057
    });
}

// Banco do Brasil: the nosso número of 17 positions on index 0, no batch totals.
consteval void brasil(Registros240& r, bool indice0) {
    // Only index 0 changes the nosso número: the field stays 20 positions wide, but at most 17
    // characters of the column are used.
    if (indice0)
        r.segmentoP = patch(r.segmentoP, {
            espaco( 38, 20, col(C::NOSSO_NUMERO), kMaiusculas, 17),   // 038-057 nosso número
        });
    // 217 blanks from 024 reach 240, so every per-portfolio count and value is blanked, while the
    // record count at 018-023 is kept.
    r.trailerLote = patch(r.trailerLote, {brancos(24, 217)});           // 024-240 sem totais
}

// For index 0 the account block goes at 53 in the file header, 54 in the batch header and 18 in
// segment P, matching the base 20-digit fields 053-072, 054-073 and 018-037. Only the file header
// ends in "0". Index 1 keeps IDENTIFICACAO_EMPRESA_COBRANCA in those fields. Banco::Outro gets no
// bank patches.
consteval Registros240 registrosDoBanco(Banco banco, bool indice0) {
    Registros240 r{kHeaderArquivo, kHeaderLote, kSegmentoP, kSegmentoQ, kSegmentoR, kTrailerLote, kTrailerArquivo};
    if (indice0) {
        // Both helpers have the same signature, so the conditional gives one callable for all
        // three records.
        auto conta = banco == Banco::Itau ? contaItau : contaPorAgencia;
        r.headerArquivo = conta(r.headerArquivo, 53, true);
        r.headerLote = conta(r.headerLote, 54, false);
        r.segmentoP = conta(r.segmentoP, 18, false);
    }
    switch (banco) {
        case Banco::Brasil: brasil(r, indice0); break;
        case Banco::Itau: itau(r); break;
        case Banco::Sicoob: sicoobGenerico(r); break;
        case Banco::Outro: break;
    }
    return r;
}

// Sicoob's own CNAB 240: the bank's records with agency and account, and these differences.
consteval Registros240 registrosSicoob() {
    // Starts from the Banco::Sicoob set with agency and account, so the generic Sicoob nosso
    // número and modalidade stay in segment P.
    Registros240 r = registrosDoBanco(Banco::Sicoob, true);
    // Every record gets the fixed bank code 756 instead of the bank column.
    constexpr Campo k756 = lit(1, "756");
    r.headerArquivo = patch(r.headerArquivo, {
        k756,
        num(  18,  1, calc("tipo de inscrição", tipoInscricaoCedente)),                  // 018
        zero(  19, 14, calc("inscrição do beneficiário", sicoob::inscricaoCedente)),     // 019-032
        espaco( 73, 30, calc("nome do beneficiário", sicoob::nomeCedente), kTexto, 30),  // 073-102
        espaco(103, 30, cte("SICOOB")),                                                  // 103-132
        lit(164, "081"),                                                                 // 164-166
        lit(167, "00000"),                                                               // 167-171
    });
    r.headerLote = patch(r.headerLote, {
        k756,
        lit( 14, "040"),                                                                 // 014-016
        num(  18,  1, calc("tipo de inscrição", tipoInscricaoCedente)),                  // 018
        zero(  19, 15, calc("inscrição do beneficiário", sicoob::inscricaoCedente)),     // 019-033
        espaco( 74, 30, calc("nome do beneficiário", sicoob::nomeCedente), kTexto, 30),  // 074-103
    });
    r.segmentoP = patch(r.segmentoP, {
        k756,
        num(  58,  1, col(C::CARTEIRA_IMPRESSAO)),                                       // 058
        zero( 119,  8, calc("data do juros", dataMoraSicoob)),                           // 119-126
        zero( 222,  2, col(C::DIAS_PROTESTO)),                                           // 222-223
    });
    r.segmentoQ = patch(r.segmentoQ, {
        k756,
        se(temNossoNumeroCorrespondente, zero(213, 20, col(C::NOSSO_NUMERO_BCOCORRESPONDENTE))),  // 213-232
    });
    r.segmentoR = patch(r.segmentoR, {
        k756,
        zero(  67,  8, calc("data da multa", dataMultaSicoob)),                          // 067-074
    });
    r.trailerLote = patch(r.trailerLote, {k756});
    r.trailerArquivo = patch(r.trailerArquivo, {k756});
    return r;
}

// The second index is the indice0 flag: [0] holds layout index 1 and [1] holds layout index 0.
// This is why the lookups use indice == 0 ? 1 : 0.
constexpr Registros240 kBancos[4][2] = {
    {registrosDoBanco(Banco::Outro, false), registrosDoBanco(Banco::Outro, true)},
    {registrosDoBanco(Banco::Brasil, false), registrosDoBanco(Banco::Brasil, true)},
    {registrosDoBanco(Banco::Itau, false), registrosDoBanco(Banco::Itau, true)},
    {registrosDoBanco(Banco::Sicoob, false), registrosDoBanco(Banco::Sicoob, true)},
};
constexpr Registros240 kSicoob = registrosSicoob();

// Reads the first row's bank code as an integer. Only 1, 341 and 756 get their own rules; any
// other code uses Banco::Outro.
Banco bancoDe(const Linha& primeira) {
    switch (primeira.inteiro(Col::CODIGO_BANCO_REMESSA)) {
        case 1: return Banco::Brasil;
        case 341: return Banco::Itau;
        case 756: return Banco::Sicoob;
        default: return Banco::Outro;
    }
}

// 33334 -> "33.334", as the back office reads numbers.
std::string milhares(long n) {
    // Inserts a dot every three digits from the right. For 1234567 ("1234567", size 7): i=4 gives
    // "1234.567", and i=1 gives "1.234.567".
    std::string s = std::to_string(n);
    for (auto i = static_cast<long>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ".");
    return s;
}

// Zero-pads n to digitos into the caller's buffer; numero(7, 5) gives "00007". The view points
// into that buffer, so it must be used before the next call overwrites it.
std::string_view numero(long n, int digitos, char (&buffer)[16]) {
    const int tamanho = std::snprintf(buffer, sizeof buffer, "%0*ld", digitos, n);
    return {buffer, static_cast<std::size_t>(tamanho)};
}

}  // namespace

// Headers and trailers are filled from g.primeira(). The segments are filled from the current row.
void grava240(Geracao& g, const Registros240& r) {
    char buffer[16];
    g.grava(r.headerArquivo, g.primeira(), {});
    g.grava(r.headerLote, g.primeira(), {});
    long registros = 0;  // segments of the batch so far
    // A do-while, because the source already stands on its first row. The body writes that row
    // before next() advances.
    do {
        const Linha& l = g.linha();
        // The check runs before each title's segments are written. The 33,333rd title starts at
        // registros 99,996 (99,999 is allowed); the 33,334th gives 99,999 + 3 = 100,002 and
        // throws.
        if (registros + 3 > kMaximoTitulosLote * 3)
            throw ErroLayout("Um lote CNAB 240 comporta no máximo 33.333 títulos; o arquivo não foi gerado.");
        // The segment numbers run on through the batch: the first title gets 00001, 00002 and
        // 00003, the second gets 00004 to 00006.
        g.grava(r.segmentoP, l, numero(registros + 1, 5, buffer));
        g.grava(r.segmentoQ, l, numero(registros + 2, 5, buffer));
        g.grava(r.segmentoR, l, numero(registros + 3, 5, buffer));
        registros += 3;
    } while (g.dados().next());
    // The batch count adds the batch header and trailer to the segments; two titles give 6 + 2 =
    // 000008. The file count adds both file records as well, giving 000010.
    g.grava(r.trailerLote, g.primeira(), numero(registros + 2, 6, buffer));
    g.grava(r.trailerArquivo, g.primeira(), numero(registros + 4, 6, buffer));
}

// Sicoob's layout index 1 is its CNAB 400, so it has no limit here. Otherwise up to 33,333 titles
// pass. For 40000 the message shows "40.000".
std::optional<std::string> EscritorCnab240::recusaQuantidade(int itemIndex, long titulos) const {
    if (m_variante == Variante::Sicoob && itemIndex == 1) return std::nullopt;  // Sicoob's CNAB 400
    if (titulos <= kMaximoTitulosLote) return std::nullopt;
    return "A remessa tem " + milhares(titulos) +
           " títulos, mas um lote CNAB 240 comporta no máximo 33.333 (o número do registro no "
           "lote tem 5 dígitos). Divida os títulos em mais de uma remessa; o arquivo não foi gerado.";
}

// Lines are added in the order grava240 writes them. P is the detail line; Q and R are its
// complements.
LayoutEscrito layout240(std::string variante, const Registros240& r) {
    LayoutEscrito l{std::move(variante), {}};
    l.linha(Papel::Header, r.headerArquivo).linha(Papel::HeaderLote, r.headerLote);
    l.linha(Papel::Detalhe, r.segmentoP).linha(Papel::Complemento, r.segmentoQ).linha(Papel::Complemento, r.segmentoR);
    l.linha(Papel::TrailerLote, r.trailerLote).linha(Papel::Trailer, r.trailerArquivo);
    return l;
}

// The Sicoob writer lists its CNAB 240 and then its CNAB 400, in layout index order. The generic
// writer lists 8 entries, index 0 for all four banks first, then index 1; index 0 takes
// kBancos[banco][1].
std::vector<LayoutEscrito> EscritorCnab240::layouts() const {
    if (m_variante == Variante::Sicoob)
        return {layout240("CNAB 240", kSicoob), cnab400::layoutUmPorLinha("CNAB 400", cnab400::sicoob400::kSicoob400)};
    static constexpr std::string_view kNomes[4] = {"outros bancos", "banco 001", "banco 341", "banco 756"};
    std::vector<LayoutEscrito> v;
    for (int indice : {0, 1})
        for (int banco = 0; banco < 4; ++banco)
            v.push_back(layout240("CNAB 240, " + std::string(kNomes[banco]) + ", layout " + std::to_string(indice),
                                  kBancos[banco][indice == 0 ? 1 : 0]));
    return v;
}

// Counts the rows by walking the source from its current first row to the end, then applies the
// same limit as recusaQuantidade.
void EscritorCnab240::valida(const TF_ArquivoRemessaDetalhe& contexto, RowSource& dados) const {
    if (m_variante == Variante::Sicoob && contexto.rgLayout.ItemIndex == 1) return;  // Sicoob's CNAB 400
    long titulos = 0;
    do ++titulos;
    while (dados.next());
    if (auto recusa = recusaQuantidade(contexto.rgLayout.ItemIndex, titulos)) throw ErroLayout(*recusa);
}

// For the generic writer, the Banco value of the first row is cast to the first index of kBancos.
void EscritorCnab240::geraRegistros(Geracao& g) const {
    const int indice = g.contexto().rgLayout.ItemIndex;
    if (m_variante == Variante::Sicoob) {
        if (indice == 1) cnab400::gravaUmPorLinha(g, cnab400::sicoob400::kSicoob400);
        else grava240(g, kSicoob);
        return;
    }
    grava240(g, kBancos[static_cast<int>(bancoDe(g.primeira()))][indice == 0 ? 1 : 0]);
}

}  // namespace quelvora::cnab::cnab240

namespace quelvora::cnab::exportados {
namespace {
using cnab240::EscritorCnab240;
// Two writer instances share one class and differ only in Variante; the exported references below
// point to them.
const EscritorCnab240 kCnab240W{"ex_gera_remessa_cobranca_cnab240", EscritorCnab240::Variante::Generica};
const EscritorCnab240 kSicoobW{"ex_gera_remessa_cobranca_sicoob", EscritorCnab240::Variante::Sicoob};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_cnab240 = kCnab240W;
const Escritor& ex_gera_remessa_cobranca_sicoob = kSicoobW;
}  // namespace quelvora::cnab::exportados
