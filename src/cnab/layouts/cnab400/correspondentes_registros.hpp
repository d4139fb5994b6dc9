// Records shared by the banks that collect titles through a correspondent bank (ABC Brasil,
// Industrial do Brasil, Rendimento): the issuing company's address record (type 5) written after
// the detail of a title whose account prints a guarantor.
#pragma once

#include "cnab/campo.hpp"

namespace quelvora::cnab::cnab400::correspondentes {

inline constexpr Registro kEnderecoTipo5 = registro("endereço do sacador (tipo 5)", 1, 400, {
    lit(  1, "5"),                                                      // 001     tipo de registro
    brancos(  2, 120),                                                  // 002-121
    zero(   122,  2, col(Col::TIPO_INSCRICAO_EMPRESA), 2),              // 122-123 tipo de inscrição do sacador
    zero(   124, 14, col(Col::INSCRICAO_EMPRESA), 14),                  // 124-137 CNPJ/CPF do sacador
    espaco(138, 40, col(Col::LOGRADOURO_SACADOR), Tx::Texto, 40),       // 138-177 logradouro
    espaco(178, 12, col(Col::BAIRRO_SACADOR), Tx::Texto, 12),           // 178-189 bairro
    zero(   190,  8, col(Col::CEP_SACADOR), Tx::Texto, 8),              // 190-197 CEP
    espaco(198, 15, col(Col::CIDADE_SACADOR), Tx::Texto, 15),           // 198-212 cidade
    espaco(213,  2, col(Col::ESTADO_SACADOR), Tx::Texto, 2),            // 213-214 UF
    brancos(215, 180),                                                  // 215-394
    zero(   395,  6, kNumeroLinha),                                     // 395-400 sequencial do registro
});

}  // namespace quelvora::cnab::cnab400::correspondentes
