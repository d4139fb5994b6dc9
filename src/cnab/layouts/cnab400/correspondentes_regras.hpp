// Rules of the correspondent-bank writers (ABC Brasil, Industrial do Brasil, Rendimento, the
// correspondent through AutBank) and of the factoring partners: which bank the remittance goes to,
// which bank holds the title, the correspondent's nosso número, the fine block and the partners'
// own codes. Bank numbers are read as numbers only after their digits are checked; a bank number
// or amount that is not a number stops the file with a message naming the title.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cnab/linha.hpp"

namespace quelvora::cnab::cnab400::correspondentes {

// The column read as a whole number; text that is not a number stops the file naming the title.
[[nodiscard]] std::int64_t numeroDoTitulo(const Linha& l, Col c);
// The bank the remittance is generated for (the title query's CODIGO_BANCO parameter).
[[nodiscard]] std::int64_t bancoRemessa(const Linha& l);
// The title's own bank; when the title names none, the remittance's bank.
[[nodiscard]] std::int64_t bancoTitulo(const Linha& l);

bool remessa341(const Linha& l);
bool remessa212(const Linha& l);
bool tituloDo237(const Linha& l);
bool remessa341OuTituloDo237(const Linha& l);
bool carteira6(const Linha& l);                   // CARTEIRA_IMPRESSAO "6": a title collected by Bradesco
bool temMulta(const Linha& l);                    // PORCENTAGEM_MULTA above zero
bool temNotaFiscal(const Linha& l);               // NOTA_SAIDA not null
bool sacadorForaDaCarteira4(const Linha& l);      // guarantor printed and wallet other than "4"
bool tipoCnpjEmpresa(const Linha& l);             // TIPO_CNPJ_REMESSA "E": the company's CNPJ identifies

// The title's bank, three digits (the remittance's bank when the title names none).
std::string_view codigoBancoTitulo(const Linha& l, std::string& s);
std::string_view flagMulta(const Linha& l, std::string& s);         // "2" with a fine, else "0"
std::string_view multa4c(const Linha& l, std::string& s);           // first 13 of PORCENTAGEM_MULTA_4C
std::string_view multa4cOuZero(const Linha& l, std::string& s);     // the same, "0" without a fine
std::string_view codigoMulta(const Linha& l, std::string& s);       // "01" with a fine, else "00"
std::string_view nossoNumeroCarteira6(const Linha& l, std::string& s);  // first 11 in wallet "6", else "0"

// ABC Brasil
std::string_view abcCorrespondente(const Linha& l, std::string& s);     // 063-073
std::string_view abcV2Correspondente(const Linha& l, std::string& s);   // 063-073, second version
std::string_view abcNossoNumero(const Linha& l, std::string& s);        // 074-086
bool abcV2TemNossoNumero(const Linha& l);
std::string_view abcV2NossoNumero(const Linha& l, std::string& s);      // 074-086, second version
std::string_view abcCarteira(const Linha& l, std::string& s);           // 108
std::string_view abcBanco(const Linha& l, std::string& s);              // 140-142
std::string_view abcMoeda(const Linha& l, std::string& s);              // 394

// Industrial do Brasil
std::string_view industrialNome(const Linha& l, std::string& s);        // header 047-076
std::string_view industrialV2Tipo(const Linha& l, std::string& s);      // 002-003
std::string_view industrialV3Tipo(const Linha& l, std::string& s);      // 002-003
std::string_view industrialInscricao(const Linha& l, std::string& s);   // 004-017

// Rendimento
std::string_view rendimentoMoeda(const Linha& l, std::string& s);       // 394
std::string_view rendimentoMulta(const Linha& l, std::string& s);       // 091-103

// Correspondent through AutBank
std::string_view autbankIdentificacao(const Linha& l, std::string& s);  // S(20) for bank 212, else Z(20)
std::string_view autbankBanco(const Linha& l, std::string& s);          // header 077-094
std::string_view autbankCorrespondente(const Linha& l, std::string& s); // 063-070
bool autbankTemNossoNumero(const Linha& l);
std::string_view autbankNossoNumero(const Linha& l, std::string& s);    // 071-083
std::string_view autbankMoeda(const Linha& l, std::string& s);          // 394

// Factoring partners
std::string_view foneUltimos10(const Linha& l, std::string& s);         // ZFAC 176-185
std::string_view cpTipoInscricaoEmpresa(const Linha& l, std::string& s);
std::string_view cpTipoInscricaoCliente(const Linha& l, std::string& s);
std::string_view cpNossoNumero(const Linha& l, std::string& s);         // Credit Partners 063-079
std::string_view cpEmissao(const Linha& l, std::string& s);             // Credit Partners 083
std::string_view naNossoNumero(const Linha& l, std::string& s);         // Factoring NA 063-079
std::string_view naTipoAvalista(const Linha& l, std::string& s);        // Factoring NA 370-371
std::string_view naCpfAvalista(const Linha& l, std::string& s);         // Factoring NA 372-385

}  // namespace quelvora::cnab::cnab400::correspondentes
