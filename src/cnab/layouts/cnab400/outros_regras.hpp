// Computed fields of the banks whose CNAB 400 layouts stand on their own (Pine, Paulista, Indusval,
// Votorantim, Citibank, Unibanco, Banco do Nordeste, INTERCAP, BIC, HSBC, Banestes, Rural, Prosper,
// Cruzeiro do Sul and Banco Real): the fields that a bank decides from more than one column or
// from a column read as a number. Amounts are the digits of value x 100 and stay integers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cnab/linha.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::outros {

// The fine is given in percent (PORCENTAGEM_MULTA above zero).
bool temMulta(const Linha& l);
// The company prints the boleto (IMPRIME_BOLETO = 1).
bool imprimeBoleto(const Linha& l);

// The title's bank, three digits: CODIGO_BANCO read as a number; the remittance's bank when the
// title has none. A code of more than three digits does not fit its field and stops the file.
std::string_view bancoDoTitulo(const Linha& l, std::string& s);
// Q_Banco's CODIGO_BANCO read as a number (Banco Rural).
std::string_view codigoBanco(const Linha& l, std::string& s);
// First character of ACEITE_COBRANCA upper-cased, written as the bank receives it ("S"/"N"); "N"
// when the account has no acceptance flag.
std::string_view aceiteComoEsta(const Linha& l, std::string& s);
// "A" when ACEITE_COBRANCA is "S", else "B" (Banco do Nordeste, Banco Rural).
std::string_view aceiteAB(const Linha& l, std::string& s);
// DM "01", NP "02", any other kind "99".
std::string_view especieDmNp(const Linha& l, std::string& s);

// Pine: 090 fine flag, 104-105 fine code.
std::string_view pineFlagMulta(const Linha& l, std::string& s);
std::string_view pineCodigoMulta(const Linha& l, std::string& s);
// Paulista: 047-076 company name (TIPO_CNPJ_REMESSA "E") or the bank's name.
std::string_view nomeEmpresaOuBanco(const Linha& l, std::string& s);
// Paulista 038-058: characters 3-10 and 13-25 of SEU_NUMERO.
std::string_view seuNumeroPaulista(const Linha& l, std::string& s);
// VALOR_MORA_DIARIA read as a number (the digits of value x 100), as the integer text.
std::string_view moraDiaria(const Linha& l, std::string& s);
// Indusval 157-158: "07" when the title has an abatement, else "00".
std::string_view indusvalInstrucao1(const Linha& l, std::string& s);
// Indusval header 390-394: the remittance number's last five digits (the bank counts modulo 10^5).
std::string_view numeroRemessa5(const Linha& l, std::string& s);
// Votorantim 126-127: "81" with protest days, else "05".
std::string_view votorantimInstrucao2(const Linha& l, std::string& s);
// Citibank 063-064: "02" for a DM title, else "00"; 148-149: "07" when the company prints the
// boleto, else "01".
std::string_view citibankEspecie(const Linha& l, std::string& s);
std::string_view citibankCarteira(const Linha& l, std::string& s);
// Banco do Nordeste 032-033: the first two digits of the whole fine percentage.
std::string_view nordesteMulta(const Linha& l, std::string& s);
// BIC: 143-147 collecting agency; 148-149 kind ("01" when null); 161-173 fine per day or interest;
// 353 fine flag; 354-359 and 360-372 fine date and percentage (zeros without a fine).
std::string_view bicAgencia(const Linha& l, std::string& s);
std::string_view bicEspecie(const Linha& l, std::string& s);
std::string_view bicJuros(const Linha& l, std::string& s);
std::string_view bicFlagMulta(const Linha& l, std::string& s);
std::string_view bicDataMulta(const Linha& l, std::string& s);
std::string_view bicPercentualMulta(const Linha& l, std::string& s);
// HSBC 219-220: the payer's type when 1 or 2, else "99"; 392-393 protest days, blank when 0.
std::string_view hsbcTipoPagador(const Linha& l, std::string& s);
std::string_view hsbcDiasProtesto(const Linha& l, std::string& s);
// Banestes: 002-003/004-017 the company's or the agency's inscription; 073 fine flag; 074-082 fine
// percentage (zeros without one); 093 the company's inscription type digit ("1" CPF, "2" CNPJ);
// 143-147 collecting agency; the guarantor record's fine amount.
std::string_view banestesTipoInscricao(const Linha& l, std::string& s);
std::string_view banestesInscricao(const Linha& l, std::string& s);
std::string_view banestesFlagMulta(const Linha& l, std::string& s);
std::string_view banestesPercentualMulta(const Linha& l, std::string& s);
std::string_view banestesTipoEmpresa(const Linha& l, std::string& s);
std::string_view banestesAgencia(const Linha& l, std::string& s);
std::string_view banestesValorMulta(const Linha& l, std::string& s);
// Banestes writes the guarantor's record for the protest instruction 24 of a guarantor account.
bool banestesRegistroSacador(const Linha& l);
// Rural: 063-070 nosso número (its first 8 characters, or its last 8 when longer); 144-145 boleto
// flag.
std::string_view ruralNossoNumero(const Linha& l, std::string& s);
std::string_view ruralEmissao(const Linha& l, std::string& s);

// Characters [inicio, inicio + n) of a column (0-based), for fields cut from one formatted column.
template <Col C, std::size_t inicio, std::size_t n>
std::string_view trecho(const Linha& l, std::string&) {
    const std::string_view v = l[C];
    return inicio >= v.size() ? std::string_view() : v.substr(inicio, n);
}

}  // namespace quelvora::cnab::cnab400::outros
