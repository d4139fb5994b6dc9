// The return context's out-of-line parts: the item's column list, the datasets' definitions, the
// default message routine, and the item accessor's column lookup.
#include "cnab/retorno/item.hpp"
#include "quelvora/retorno.hpp"

namespace quelvora {
namespace {

// Each QV_ITEM line of the .def file becomes one entry with its name stringized; the file's order
// is the item's column order, and ItemRetorno's index array follows it position by position.
constexpr ColunaItem kColunas[] = {
#define QV_ITEM(nome, tipo, origem) {#nome, TipoCampo::tipo, OrigemColuna::origem},
#include "quelvora/colunas_retorno.def"
#undef QV_ITEM
};

}  // namespace

std::span<const ColunaItem> colunasItemRetorno() {
    return kColunas;
}

// The dataset gets the columns in kColunas order with name and type only; the origin matters only
// to ItemRetorno's lookup.
std::vector<DefinicaoCampo> definicaoItemRetorno() {
    std::vector<DefinicaoCampo> d;
    for (const ColunaItem& c : kColunas) d.push_back({std::string(c.nome), c.tipo});
    return d;
}

std::vector<DefinicaoCampo> definicaoErroRetorno() {
    return {{"ID_LOG_RETORNO_ERRO", TipoCampo::Inteiro},
            {"ID_LOG_RETORNO", TipoCampo::Inteiro},
            {"LINHA", TipoCampo::Inteiro},
            {"MENSAGEM", TipoCampo::Texto}};
}

std::vector<DefinicaoCampo> definicaoLogRetorno() {
    return {{"ID_LOG_RETORNO", TipoCampo::Inteiro}};
}

namespace cnab::retorno {

// Host columns are looked up with indice and all others with indiceObrigatorio; m_indices[i] holds
// the dataset position of kColunas[i].
ItemRetorno::ItemRetorno(ClientDataSet& cds) : m_cds(&cds) {
    for (std::size_t i = 0; i < kColunasItem; ++i)
        m_indices[i] = kColunas[i].origem == OrigemColuna::Host ? cds.indice(kColunas[i].nome)
                                                                : cds.indiceObrigatorio(kColunas[i].nome);
}

// An empty optional writes null instead of leaving the old value, so a title row without a due
// date clears the column.
void ItemRetorno::data(C c, std::optional<Data> d) {
    if (d)
        define(c, *d);
    else
        nulo(c);
}

}  // namespace cnab::retorno
}  // namespace quelvora

TF_ArquivoRetornoDetalhe::TF_ArquivoRetornoDetalhe()
    : cdsRetorno(quelvora::definicaoItemRetorno()),
      cdsErros(quelvora::definicaoErroRetorno()),
      cdsLog(quelvora::definicaoLogRetorno()) {}

TF_ArquivoRetornoDetalhe::~TF_ArquivoRetornoDetalhe() = default;

// Keeps the message and its type in mensagens and answers 0; nothing is shown.
int TF_ArquivoRetornoDetalhe::ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem) {
    mensagens.emplace_back(tipoMensagem, Msg);
    return 0;
}
