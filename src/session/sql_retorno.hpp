// The statements behind the return readers' lookups: one per step of the file-name check, the title
// search, the account search and the instruction lookups, and the title-and-account query of
// CompletaItemRetorno. Every value from a file is a bound parameter; where several rows may match,
// the first in key order is taken.
#pragma once

#include "session/sql.hpp"

namespace quelvora::sessao::sql {

extern const Sql kValidaPrefixoExtensao;
extern const Sql kNomeArquivoRetorno;
extern const Sql kTituloPorChave;
extern const Sql kTitulosPorFaixa;
extern const Sql kTituloPorNumeroBanco;
extern const Sql kTituloPorNumeroImpresso;
extern const Sql kTituloPorIdentificador;
extern const Sql kContaPorChave;
extern const Sql kContaPorNumero;
extern const Sql kContaPorIdentificacaoNumero;
extern const Sql kContaPorIdentificacaoTexto;
extern const Sql kContaPorNumeroDigito;
extern const Sql kContaPorCodigoCedente;
// The account to credit by the ERP's return rules of the original account (first row).
extern const Sql kContaLiquidacao;
extern const Sql kTrocaInstrucaoRetorno;
extern const Sql kDescricaoInstrucao;
extern const Sql kOcorrenciaLiquidaTitulo;
extern const Sql kRotinaRetornoConta;
extern const Sql kQryLocalizaTitulo;
// qryLocalizaTitulo's rows for every title of a key range (:DE to :ATE), in key order.
extern const Sql kFaixaLocalizaTitulo;
// The account's return routine and its return file prefix and extension (the account's, else the bank's).
extern const Sql kRetornoDaConta;
extern const Sql kRetornoDoBanco;

}  // namespace quelvora::sessao::sql
