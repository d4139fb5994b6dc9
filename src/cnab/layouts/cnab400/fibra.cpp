// Banco Fibra CNAB 400: the Itaú-style shape as it stands (the shape is given on this bank).
#include "cnab/exportados.hpp"
#include "cnab/layouts/cnab400/forma_itau_registros.hpp"

namespace quelvora::cnab::exportados {
namespace {
const cnab400::EscritorSimples kFibraW{"ex_gera_remessa_cobranca_fibra", FonteDados::qryRemessaCNAB400,
                                       {kCnab400, "o Banco Fibra"}, cnab400::forma_itau::kForma};
}  // namespace

const Escritor& ex_gera_remessa_cobranca_fibra = kFibraW;
}  // namespace quelvora::cnab::exportados
