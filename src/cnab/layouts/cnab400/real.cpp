// Banco Real CNAB 400, the oldest layout of the library. It reads the screen's query Q_ArquivoReal,
// whose columns arrive formatted, and writes two lines per title: the detail and a message record
// (interest per day and the protest sentence), numbered by the query (SEQUENCIAL_LINHA and
// SEQUENCIAL_LINHA2). The trailer carries the number of titles and their total value. The writer
// does not check the layout index.
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/outros_regras.hpp"
#include "quelvora/erros.hpp"

namespace quelvora::cnab::cnab400::real {
namespace {

using C = Col;
using outros::trecho;

// ---- The query's QUEBRA column ------------------------------------------------------------------------
// Q_ArquivoReal ends each detail with its column QUEBRA: carriage return, line feed and the type of
// the record that follows ("8", the message record). The line end is written by the file; the
// character after the line break is the message record's first position. This is the only place
// that reads QUEBRA.
std::string_view inicioDaMensagem(const Linha& l, std::string&) {
    std::string_view q = l.valorSeHouver(C::QUEBRA);
    while (!q.empty() && (q.front() == '\r' || q.front() == '\n')) q.remove_prefix(1);
    if (q.empty()) return "8";
    if (q.size() != 1)
        throw ErroCampo("A coluna QUEBRA de Q_ArquivoReal deveria trazer a quebra de linha e o tipo do registro de "
                        "mensagem (\"8\"), mas traz \"" + std::string(q) + "\"; o arquivo não foi gerado.");
    return q;
}
// ---- end of QUEBRA ---------------------------------------------------------------------------------

constexpr Registro kHeader = registro("header", 1, 400, {
    lit(  1, "0"),                                                          // 001     tipo de registro
    lit(  2, "1REMESSA01COBRANCA"),                                         // 002-019 operação e serviço
    brancos( 20,  7),                                                       // 020-026
    lit( 27, "0"),                                                          // 027
    zero(  28,  4, col(C::AGENCIA)),                                        // 028-031 agência
    lit( 32, "0"),                                                          // 032
    semCortar(espaco(33, 7, col(C::CONTA))),                                // 033-039 conta
    brancos( 40,  7),                                                       // 040-046
    espaco( 47, 30, col(C::NOME_EMPRESA), Tx::Texto, 30),                   // 047-076 nome da empresa
    lit( 77, "356"),                                                        // 077-079 banco
    espaco( 80, 15, cte("BANCO REAL")),                                     // 080-094 nome do banco
    zero(  95,  6, col(C::DATA_REMESSA)),                                   // 095-100 data de gravação
    lit(101, "01600BPI"),                                                   // 101-108 densidade
    brancos(109, 286),                                                      // 109-394
    lit(395, "000001"),                                                     // 395-400 sequencial
});

constexpr Registro kDetalhe = registro("detalhe", 1, 400, {
    lit(  1, "1"),                                                          // 001     tipo de registro
    lit(  2, "02"),                                                         // 002-003 tipo de inscrição
    zero(   4,  8, calc("CNPJ_EMPRESA", (trecho<C::CNPJ_EMPRESA, 0, 8>))),   // 004-011 CNPJ: base
    zero(  12,  4, calc("CNPJ_EMPRESA", (trecho<C::CNPJ_EMPRESA, 8, 4>))),   // 012-015 filial
    zero(  16,  2, calc("CNPJ_EMPRESA", (trecho<C::CNPJ_EMPRESA, 12, 2>))),  // 016-017 dígitos
    lit( 18, "0"),                                                          // 018
    zero(  19,  4, col(C::AGENCIA)),                                        // 019-022 agência
    lit( 23, "0"),                                                          // 023
    semCortar(espaco(24, 7, col(C::CONTA))),                                // 024-030 conta
    brancos( 31,  7),                                                       // 031-037
    semCortar(espaco(38, 25, col(C::SEQUENCIAL_TITULO_RECEBER))),           // 038-062 uso da empresa
    lit( 63, "00"),                                                         // 063-064
    semCortar(espaco(65, 7, col(C::NUMERO_TITULO_BANCO))),                  // 065-071 nosso número
    lit( 72, "1"),                                                          // 072
    lit( 73, "00"),                                                         // 073-074
    lit( 75, "0"),                                                          // 075
    zeros( 76, 13),                                                         // 076-088
    brancos( 89,  7),                                                       // 089-095
    zeros( 96,  9),                                                         // 096-104
    brancos(105,  3),                                                       // 105-107
    zero( 108,  1, col(C::CARTEIRA)),                                       // 108     carteira
    zero( 109,  2, col(C::CODIGO_INSTRUCAO_COBRANCA)),                      // 109-110 código de ocorrência
    espaco(111, 10, col(C::NUMERO_TITULO)),                                 // 111-120 nº do documento
    zero( 121,  6, col(C::DATA_VENCIMENTO)),                                // 121-126 vencimento
    zero( 127, 13, col(C::VALOR)),                                          // 127-139 valor do título
    lit(140, "356"),                                                        // 140-142 banco
    lit(143, "00000"),                                                      // 143-147 agência cobradora
    lit(148, "07"),                                                         // 148-149 espécie
    lit(150, "A"),                                                          // 150     aceite
    zero( 151,  6, col(C::DATA_EMISSAO)),                                   // 151-156 data de emissão
    lit(157, "00"),                                                         // 157-158 instrução 1
    brancos(159,  2),                                                       // 159-160 instrução 2
    lit(161, "0"),                                                          // 161
    zero( 162, 12, col(C::MORA_DIARIA)),                                    // 162-173 juros de 1 dia
    zero( 174,  6, col(C::DATA_DESCONTO)),                                  // 174-179 desconto até
    zero( 180, 13, col(C::DESCONTO)),                                       // 180-192 valor do desconto
    zeros(193, 13),                                                         // 193-205 IOF
    zero( 206, 13, col(C::ABATIMENTO)),                                     // 206-218 abatimento
    zero( 219,  2, col(C::TIPO_INSCRICAO)),                                 // 219-220 tipo do pagador
    zero( 221, 14, col(C::CNPJ)),                                           // 221-234 CNPJ/CPF do pagador
    espaco(235, 40, col(C::RAZAO_SOCIAL), Tx::Texto),                       // 235-274 nome do pagador
    espaco(275, 40, col(C::ENDERECO), Tx::Texto),                           // 275-314 logradouro
    espaco(315, 12, col(C::BAIRRO), Tx::Texto),                             // 315-326 bairro
    semCortar(espaco(327, 8, col(C::CEP))),                                 // 327-334 CEP
    espaco(335, 15, col(C::CIDADE), Tx::Texto),                             // 335-349 cidade
    espaco(350,  2, col(C::UF), Tx::Texto),                                 // 350-351 UF
    brancos(352, 40),                                                       // 352-391
    lit(392, "0"),                                                          // 392
    lit(393, "07"),                                                         // 393-394 prazo de protesto
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

// 221-234: a payer's CPF is written as its 11 digits followed by "000" (the bank's manual).
constexpr std::string_view kCpfSeguidoDeZeros = "CNPJ";

constexpr Registro kMensagem = registro("mensagem", 1, 400, {
    alfa(  1,  1, calc("QUEBRA", inicioDaMensagem)),                         // 001     tipo de registro ("8")
    lit(  2, "1"),                                                          // 002
    lit(  3, "0"),                                                          // 003
    zero(   4,  4, col(C::AGENCIA)),                                        // 004-007 agência
    lit(  8, "0"),                                                          // 008
    semCortar(espaco(9, 7, col(C::CONTA))),                                 // 009-015 conta
    espaco( 16, 10, col(C::NUMERO_TITULO)),                                 // 016-025 nº do documento
    espaco( 26, 69, col(C::MENSAGEM1)),                                     // 026-094 mensagem 1
    lit( 95, "3"),                                                          // 095
    espaco( 96, 69, col(C::MENSAGEM2)),                                     // 096-164 mensagem 2
    lit(165, "3"),                                                          // 165
    brancos(166, 226),                                                      // 166-391 mensagens 3 a 5 (vazias)
    lit(392, "000"),                                                        // 392-394
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

constexpr Registro kTrailer = registro("trailer", 1, 400, {
    lit(  1, "9"),                                                          // 001     tipo de registro
    zero(   2,  6, col(C::QUANTIDADE_TITULOS)),                             // 002-007 quantidade de títulos
    zero(   8, 13, col(C::VALOR_TOTAL)),                                    // 008-020 valor total
    brancos( 21, 374),                                                      // 021-394
    zero( 395,  6, kNumeroLinha),                                           // 395-400 sequencial
});

class EscritorReal final : public Escritor {
public:
    constexpr EscritorReal() : Escritor("ex_gera_remessa_cobranca_real", FonteDados::Q_ArquivoReal, {}) {}

    [[nodiscard]] std::vector<LayoutEscrito> layouts() const override {
        LayoutEscrito l{"CNAB 400", {}};
        l.linha(Papel::Header, kHeader).linha(Papel::Detalhe, kDetalhe).linha(Papel::Complemento, kMensagem);
        l.linha(Papel::Trailer, kTrailer);
        l.cpfSeguidoDeZeros.push_back(kCpfSeguidoDeZeros);
        return {l};
    }

protected:
    void geraRegistros(Geracao& g) const override {
        g.grava(kHeader, g.primeira(), "1");
        do {
            const Linha& l = g.linha();
            g.grava(kDetalhe, l, l[C::SEQUENCIAL_LINHA]);
            g.grava(kMensagem, l, l[C::SEQUENCIAL_LINHA2]);
        } while (g.dados().next());
        g.grava(kTrailer, g.primeira(), g.primeira()[C::TOTAL_LINHAS]);
    }
};

}  // namespace
}  // namespace quelvora::cnab::cnab400::real

namespace quelvora::cnab::exportados {
namespace {
const cnab400::real::EscritorReal kRealW;
}  // namespace

const Escritor& ex_gera_remessa_cobranca_real = kRealW;
}  // namespace quelvora::cnab::exportados
