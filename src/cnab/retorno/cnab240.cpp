// The FEBRABAN CNAB 240 collection return, for any bank (the bank is the return's own). Each title
// is a "T" segment (identification and occurrence), which creates its item, followed by a "U"
// segment (amounts and dates), which completes that same item, found again by its handle. A "U"
// segment without a good "T" segment before it is left out and listed; other segments ("Y" ...)
// are skipped. Itaú (341) places the nosso número and the account number differently.
#include "cnab/retorno/cnab240.hpp"

#include "cnab/exportados.hpp"
#include "cnab/retorno/importacao.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno::cnab240 {
namespace {

constexpr std::int64_t kItau = 341;

// Batch header
constexpr Trecho kDataHeader{200, 8};
// Segment T
constexpr Trecho kOcorrencia{16, 2};
constexpr Trecho kNumeroConta{24, 12};
constexpr Trecho kNumeroContaItau{31, 5};
constexpr Trecho kNossoNumero{38, 20};
constexpr Trecho kNossoNumeroItau{41, 9};
constexpr Trecho kNossoNumero400{47, 11};  // layout index 1, whatever the bank
constexpr Trecho kSeuNumero{106, 25};
constexpr Trecho kChaveConta{106, 10};
constexpr Trecho kChaveTitulo{116, 15};
// Segment U
constexpr Trecho kPago{78, 15};
constexpr Trecho kDespesa{108, 15};
constexpr Trecho kMovimento{138, 8};
constexpr Trecho kCredito{146, 8};
// File trailer
constexpr Trecho kRegistrosArquivo{24, 6};

constexpr std::size_t kComprimento = 240;
// What the reader takes from each segment, for the length check of a detail line.
constexpr CampoLido kCamposT[] = {
    {"CODIGO_OCORRENCIA", kOcorrencia}, {"número da conta", kNumeroConta}, {"NOSSO_NUMERO", kNossoNumero},
    {"SEU_NUMERO", kSeuNumero},
};
constexpr CampoLido kCamposU[] = {
    {"VALOR_PAGO", kPago}, {"VALOR_DESPESA", kDespesa}, {"DATA_MOVIMENTO", kMovimento}, {"DATA_CREDITO", kCredito},
};

bool liquidaItau(std::int64_t o) {
    return o == 6 || o == 8 || o == 9 || o == 10 || o == 17 || o == 25 || o == 32;
}
bool nuncaNoT(std::int64_t) {
    return false;
}
bool liquida(std::int64_t o) {
    return o == 6 || o == 9 || o == 17 || o == 25;
}

// What a "U" segment needs of its "T" segment.
struct SegmentoT {
    long linha = 0;  // physical line of the T segment; 0: none pending
    bool importado = false;
    ClientDataSet::Handle item = 0;
    long contador = 0;
    std::int64_t titulo = 0;
    ContaLocalizada conta;
};

class LeitorCnab240 final : public Leitor {
public:
    constexpr LeitorCnab240() : Leitor("U_ImportaRetornoCobrancaCNAB240", kIndice240 | kIndice400) {}
    [[nodiscard]] std::int64_t bancoArquivo() const override { return 0; }

protected:
    void le(Importacao& imp) const override;
};

void segmentoT(Importacao& imp, const LinhaLida& l, const Perfil& p, SegmentoT& t);
void segmentoU(Importacao& imp, const LinhaLida& l, std::string_view dataHeader, const Perfil& p,
               const SegmentoT& t);

void LeitorCnab240::le(Importacao& imp) const {
    const std::int64_t banco = imp.contexto().CodigoBancoRetorno;
    if (!imp.validaNome(banco, mensagemNome("Banco " + std::to_string(banco)))) return;
    imp.abre();
    if (!imp.confereLayout(indices(), {})) return;
    const bool itau = banco == kItau;
    const Perfil p{.banco = banco,
                   .nossoNumero = imp.contexto().rgLayout.ItemIndex == 1 ? kNossoNumero400
                                  : itau                                 ? kNossoNumeroItau
                                                                         : kNossoNumero,
                   .numeroConta = itau ? kNumeroContaItau : kNumeroConta,
                   .liquidaT = itau ? &liquidaItau : &nuncaNoT,
                   .liquidaU = &liquida};
    percorre(imp, p);
}

}  // namespace

void percorre(Importacao& imp, const Perfil& p) {
    imp.registrosPorItem(2);  // a T segment and its U segment
    std::string dataHeader;
    long contador = 0;
    SegmentoT pendente;
    imp.percorre(kComprimento, [&](const LinhaLida& l) {
        const std::string_view b = l.bytes();
        const char tipo = b.size() >= 8 ? b[7] : ' ';
        if (tipo == '1') {
            dataHeader = l.trecho(kDataHeader);
            pendente = {};
            imp.solta();
        } else if (tipo == '9') {
            imp.trailer(l, l.numero(kRegistrosArquivo, "quantidade de registros do trailer"));
        } else if (tipo != '0' && tipo != '3' && tipo != '5' && !texto::Apara(b).empty()) {
            imp.ignorada();
        }
        if (tipo != '3') return;
        const char segmento = b.size() >= 14 ? b[13] : ' ';
        if (segmento == 'T') {
            imp.detalhe();
            pendente = {};
            imp.solta();
            pendente.linha = l.numero();
            pendente.contador = ++contador;
            imp.confereDetalhe(l, kComprimento, kCamposT);
            segmentoT(imp, l, p, pendente);
        } else if (segmento == 'U') {
            const SegmentoT t = std::exchange(pendente, {});
            imp.solta();  // whatever becomes of it, no later line changes the T segment's item
            if (t.linha == 0)
                imp.naoImportada(l.numero(), "Segmento U sem segmento T antes dele; foi ignorado.");
            else if (!t.importado)
                imp.naoImportada(l.numero(), "Segmento U do título cujo segmento T (linha " +
                                                 std::to_string(t.linha) +
                                                 ") não foi importado; foi ignorado.");
            else {
                try {
                    imp.confereDetalhe(l, kComprimento, kCamposU);
                } catch (const std::exception& e) {
                    // Without its amounts the title's item must not stay to be posted.
                    imp.descarta(t.item);
                    throw ErroArquivo(std::string(e.what()) + " O item do segmento T (linha " +
                                      std::to_string(t.linha) + ") foi retirado.");
                }
                segmentoU(imp, l, dataHeader, p, t);
            }
        } else {
            imp.ignorada();  // segments this reader does not read (Y, ...)
        }
    });
}

namespace {

void segmentoT(Importacao& imp, const LinhaLida& l, const Perfil& p, SegmentoT& t) {
    ItemRetorno& it = imp.item();
    Servicos& s = imp.servicos();
    const ClientDataSet::Handle h = it.cds().Append();
    std::string apoioSeu, apoioNosso;
    const std::string_view seuNumero = l.texto(kSeuNumero, apoioSeu);
    it.texto(C::SEU_NUMERO, seuNumero);
    const std::int64_t chave = l.chaveDoControle(kSeuNumero, kChaveTitulo);
    const std::int64_t banco = p.banco;
    const std::string_view nossoNumero = l.texto(p.nossoNumero, apoioNosso);
    it.texto(C::NOSSO_NUMERO, nossoNumero);
    const std::int64_t titulo = s.LocalizaTitulo(nossoNumero, 0, chave, banco);
    it.inteiro(C::SEQUENCIAL_TITULO_RECEBER, titulo);
    const std::int64_t numeroConta = l.numero(p.numeroConta);
    const ContaLocalizada conta = s.LocalizaContaCorrente(
        seuNumero, l.chaveDoControle(kSeuNumero, kChaveConta), 0, titulo, numeroConta, banco);
    it.inteiro(C::SEQUENCIAL_CONTA_CORRENTE, conta.credito);
    it.inteiro(C::SEQUENCIAL_CONTA_ORIGINAL, conta.original);
    const std::int64_t ocorrencia = l.numero(kOcorrencia, "CODIGO_OCORRENCIA");
    it.inteiro(C::CODIGO_OCORRENCIA, ocorrencia);
    it.inteiro(C::LINHA, t.contador);
    s.CompletaItemRetorno(it, titulo, conta.original, conta.credito);
    it.inteiro(C::EXECUTA_RET_INSTRUCAO, 1);
    it.inteiro(C::EXECUTA_MOV_BANCARIO, p.liquidaT(ocorrencia) ? 1 : 0);
    it.cds().Post();
    imp.retem(h);  // its "U" segment completes it
    t.importado = true;
    t.item = h;
    t.titulo = titulo;
    t.conta = conta;
}

void segmentoU(Importacao& imp, const LinhaLida& l, std::string_view dataHeader, const Perfil& p,
               const SegmentoT& t) {
    ItemRetorno& it = imp.item();
    it.cds().Edit(t.item);
    const std::optional<Data> movimento = l.data(kMovimento, "DATA_MOVIMENTO");
    it.data(C::DATA_MOVIMENTO, movimento);
    it.centavos(C::VALOR_DESPESA, l.centavos(kDespesa, "VALOR_DESPESA"));
    it.centavos(C::VALOR_PAGO, l.centavos(kPago, "VALOR_PAGO"));
    it.data(C::DATA_CREDITO, l.data(kCredito, "DATA_CREDITO"));
    if (t.conta.caucionada == 1) {
        if (movimento)
            it.data(C::DATA_CREDITO, movimento);
        else if (dataHeader != "00000000")
            if (const std::optional<Data> d = leData(dataHeader, 8).data) it.data(C::DATA_CREDITO, d);
    }
    it.texto(C::MOTIVO_REJEICAO, {});
    it.inteiro(C::LINHA, t.contador);
    imp.servicos().CompletaItemRetorno(it, t.titulo, t.conta.original, t.conta.credito);
    it.inteiro(C::EXECUTA_RET_INSTRUCAO, 1);
    if (p.liquidaU(it.inteiro(C::CODIGO_OCORRENCIA))) it.inteiro(C::EXECUTA_MOV_BANCARIO, 1);
    it.cds().Post();
}

const LeitorCnab240 kCnab240;

}  // namespace

std::span<const CampoLido> camposSegmentoT() { return kCamposT; }
std::span<const CampoLido> camposSegmentoU() { return kCamposU; }

}  // namespace quelvora::cnab::retorno::cnab240

namespace quelvora::cnab::rotinas {
const retorno::Leitor& U_ImportaRetornoCobrancaCNAB240 = retorno::cnab240::kCnab240;
}  // namespace quelvora::cnab::rotinas
