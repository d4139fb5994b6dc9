// The header and trailer of the banks' return files, field by field, in the same tables as the
// writers' records (positions 1-based and inclusive, as in the manuals). The readers take only
// the details; these tables let a return be inspected whole. Each field is named as the manual
// names it; the fields a bank fills in its own way are text, so a real file is never marked for
// what the manual leaves to the bank. Only the record type is a literal.
#pragma once

#include "cnab/campo.hpp"

namespace quelvora::cnab::retorno::molduras {

// A field of a return: read, never written; its name says what it holds.
constexpr Fonte lido(std::string_view nome) { return {Fonte::Tipo::Calculado, {}, nome, nullptr}; }
// The record's sequence number (395-400 of a CNAB 400 record).
inline constexpr Fonte kSequencial = kNumeroLinha;
// A CNAB 240 trailer's count of records (of the batch, of the file).
inline constexpr Fonte kQuantidadeRegistros{Fonte::Tipo::NumeroLinha, {}, "quantidade de registros", nullptr};

// ---- CNAB 400 ------------------------------------------------------------------------------------

// The header most banks share (Bradesco, Itaú, Santander, Banco do Brasil, Safra, Daycoval, Sicoob ...).
inline constexpr Registro kHeader400 = registro("header", 1, 400, {
    lit(  1, "0"),                                            // 001     tipo de registro
    alfa(  2,  1, lido("identificação do retorno")),          // 002     "2"
    alfa(  3,  7, lido("literal retorno")),                   // 003-009 "RETORNO"
    alfa( 10,  2, lido("código do serviço")),                 // 010-011 "01"
    alfa( 12, 15, lido("literal serviço")),                   // 012-026 "COBRANCA"
    alfa( 27, 20, lido("código da empresa")),                 // 027-046 agência, conta or code, per bank
    alfa( 47, 30, lido("nome da empresa")),                   // 047-076
    num(  77,  3, lido("código do banco")),                   // 077-079
    alfa( 80, 15, lido("nome do banco")),                     // 080-094
    num(  95,  6, lido("data de gravação")),                  // 095-100 DDMMAA
    alfa(101, 294, lido("uso do banco")),                     // 101-394
    num( 395,  6, kSequencial),                               // 395-400 sequencial do registro
});

// The trailer most banks share: the simple collection's count and amount in 018-039.
inline constexpr Registro kTrailer400 = registro("trailer", 1, 400, {
    lit(  1, "9"),                                            // 001     tipo de registro
    alfa(  2,  1, lido("identificação do retorno")),          // 002     "2"
    alfa(  3,  2, lido("tipo de registro do retorno")),       // 003-004 "01"
    num(   5,  3, lido("código do banco")),                   // 005-007
    alfa(  8, 10, lido("uso do banco")),                      // 008-017
    num(  18,  8, lido("quantidade de títulos em cobrança simples")),  // 018-025
    num(  26, 14, lido("valor total em cobrança simples")),   // 026-039
    alfa( 40, 355, lido("uso do banco")),                     // 040-394 other portfolios, bank's notice
    num( 395,  6, kSequencial),                               // 395-400 sequencial do registro
});

// Sicredi: beneficiary code and CPF/CNPJ in the header, the date as AAAAMMDD.
inline constexpr Registro kHeaderSicredi = registro("header", 1, 400, {
    lit(  1, "0"),                                            // 001     tipo de registro
    alfa(  2,  1, lido("identificação do retorno")),          // 002     "2"
    alfa(  3,  7, lido("literal retorno")),                   // 003-009 "RETORNO"
    alfa( 10,  2, lido("código do serviço")),                 // 010-011 "01"
    alfa( 12, 15, lido("literal serviço")),                   // 012-026 "COBRANCA"
    num(  27,  5, lido("código do beneficiário")),            // 027-031
    num(  32, 14, lido("CPF/CNPJ do beneficiário")),          // 032-045
    alfa( 46, 31, lido("uso do banco")),                      // 046-076
    num(  77,  3, lido("código do banco")),                   // 077-079 "748"
    alfa( 80, 15, lido("nome do banco")),                     // 080-094 "SICREDI"
    num(  95,  8, lido("data de gravação")),                  // 095-102 AAAAMMDD
    alfa(103, 292, lido("uso do banco")),                     // 103-394
    num( 395,  6, kSequencial),                               // 395-400 sequencial do registro
});

inline constexpr Registro kTrailerSicredi = registro("trailer", 1, 400, {
    lit(  1, "9"),                                            // 001     tipo de registro
    alfa(  2,  1, lido("identificação do retorno")),          // 002     "2"
    num(   3,  3, lido("código do banco")),                   // 003-005 "748"
    num(   6,  5, lido("código do beneficiário")),            // 006-010
    alfa( 11, 384, lido("uso do banco")),                     // 011-394
    num( 395,  6, kSequencial),                               // 395-400 sequencial do registro
});

// Sicoob: the cooperative's data in the trailer.
inline constexpr Registro kTrailerSicoob = registro("trailer", 1, 400, {
    lit(  1, "9"),                                            // 001     tipo de registro
    alfa(  2,  2, lido("identificação do retorno")),          // 002-003 "02"
    num(   4,  3, lido("código do banco")),                   // 004-006 "756"
    num(   7,  4, lido("prefixo da cooperativa")),            // 007-010
    alfa( 11, 384, lido("dados da cooperativa")),             // 011-394 name, address, city
    num( 395,  6, kSequencial),                               // 395-400 sequencial do registro
});

// ---- CNAB 240 (FEBRABAN) -------------------------------------------------------------------------

inline constexpr Registro kHeaderArquivo240 = registro("header de arquivo", 1, 240, {
    num(   1,  3, lido("código do banco")),                   // 001-003 G001
    num(   4,  4, lido("lote de serviço")),                   // 004-007 G002 "0000"
    lit(  8, "0"),                                            // 008     G003 tipo de registro
    alfa(  9,  9, lido("uso FEBRABAN")),                      // 009-017 G004
    num(  18,  1, lido("tipo de inscrição da empresa")),      // 018     G005
    num(  19, 14, lido("inscrição da empresa")),              // 019-032 G006
    alfa( 33, 20, lido("convênio")),                          // 033-052 G007
    alfa( 53, 20, lido("agência e conta")),                   // 053-072 G008-G012
    alfa( 73, 30, lido("nome da empresa")),                   // 073-102 G013
    alfa(103, 30, lido("nome do banco")),                     // 103-132 G014
    alfa(133, 10, lido("uso FEBRABAN")),                      // 133-142 G004
    num( 143,  1, lido("código remessa ou retorno")),         // 143     G015 "2"
    num( 144,  8, lido("data de geração")),                   // 144-151 G016 DDMMAAAA
    num( 152,  6, lido("hora de geração")),                   // 152-157 G017 HHMMSS
    num( 158,  6, lido("número sequencial do arquivo")),      // 158-163 G018
    alfa(164,  3, lido("versão do layout do arquivo")),       // 164-166 G019
    alfa(167,  5, lido("densidade de gravação")),             // 167-171 G020
    alfa(172, 69, lido("uso do banco e da empresa")),         // 172-240 G021-G022-G004
});

inline constexpr Registro kHeaderLote240 = registro("header de lote", 1, 240, {
    num(   1,  3, lido("código do banco")),                   // 001-003 G001
    num(   4,  4, lido("lote de serviço")),                   // 004-007 G002
    lit(  8, "1"),                                            // 008     G003 tipo de registro
    alfa(  9,  1, lido("tipo de operação")),                  // 009     G028 "T"
    alfa( 10,  2, lido("tipo de serviço")),                   // 010-011 G025 "01"
    alfa( 12,  2, lido("uso FEBRABAN")),                      // 012-013 G004
    alfa( 14,  3, lido("versão do layout do lote")),          // 014-016 G030
    alfa( 17,  1, lido("uso FEBRABAN")),                      // 017     G004
    num(  18,  1, lido("tipo de inscrição da empresa")),      // 018     G005
    num(  19, 15, lido("inscrição da empresa")),              // 019-033 G006
    alfa( 34, 20, lido("convênio")),                          // 034-053 G007
    alfa( 54, 20, lido("agência e conta")),                   // 054-073 G008-G012
    alfa( 74, 30, lido("nome da empresa")),                   // 074-103 G013
    alfa(104, 80, lido("mensagens")),                         // 104-183 C073
    num( 184,  8, lido("número do retorno")),                 // 184-191 G079
    num( 192,  8, lido("data de gravação")),                  // 192-199 G068 DDMMAAAA
    num( 200,  8, lido("data do crédito")),                   // 200-207 C003 DDMMAAAA
    alfa(208, 33, lido("uso FEBRABAN")),                      // 208-240 G004
});

inline constexpr Registro kTrailerLote240 = registro("trailer de lote", 1, 240, {
    num(   1,  3, lido("código do banco")),                   // 001-003 G001
    num(   4,  4, lido("lote de serviço")),                   // 004-007 G002
    lit(  8, "5"),                                            // 008     G003 tipo de registro
    alfa(  9,  9, lido("uso FEBRABAN")),                      // 009-017 G004
    num(  18,  6, kQuantidadeRegistros),                      // 018-023 G057 registros do lote
    num(  24,  6, lido("quantidade de títulos em cobrança simples")),   // 024-029 C070
    num(  30, 17, lido("valor total em cobrança simples")),             // 030-046 C071
    num(  47,  6, lido("quantidade de títulos em cobrança vinculada")), // 047-052 C070
    num(  53, 17, lido("valor total em cobrança vinculada")),           // 053-069 C071
    num(  70,  6, lido("quantidade de títulos em cobrança caucionada")), // 070-075 C070
    num(  76, 17, lido("valor total em cobrança caucionada")),          // 076-092 C071
    num(  93,  6, lido("quantidade de títulos em cobrança descontada")), // 093-098 C070
    num(  99, 17, lido("valor total em cobrança descontada")),          // 099-115 C071
    alfa(116,  8, lido("número do aviso de lançamento")),     // 116-123 C072
    alfa(124, 117, lido("uso FEBRABAN")),                     // 124-240 G004
});

inline constexpr Registro kTrailerArquivo240 = registro("trailer de arquivo", 1, 240, {
    num(   1,  3, lido("código do banco")),                   // 001-003 G001
    num(   4,  4, lido("lote de serviço")),                   // 004-007 G002 "9999"
    lit(  8, "9"),                                            // 008     G003 tipo de registro
    alfa(  9,  9, lido("uso FEBRABAN")),                      // 009-017 G004
    num(  18,  6, lido("quantidade de lotes")),               // 018-023 G049
    num(  24,  6, kQuantidadeRegistros),                      // 024-029 G056 registros do arquivo
    alfa( 30, 211, lido("uso FEBRABAN")),                     // 030-240 G037-G004
});

}  // namespace quelvora::cnab::retorno::molduras
