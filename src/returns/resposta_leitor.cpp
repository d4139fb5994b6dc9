// Building any CNAB 400 reader's answer to a remittance.
#include "returns/resposta_leitor.hpp"

#include <algorithm>
#include <cctype>
#include <set>
#include <span>

#include "cnab/inspecao.hpp"
#include "cnab/retorno/cnab240.hpp"
#include "cnab/retorno/cnab400.hpp"
#include "cnab/retorno/detalhe400.hpp"
#include "cnab/retorno/forma400.hpp"
#include "cnab/retorno/importacao.hpp"
#include "returns/resposta_linha.hpp"

namespace quelvora::retornos {
namespace {

namespace r = cnab::retorno;
using cnab::retorno::Trecho;
using P = PapelResposta;
using namespace linha;

constexpr std::size_t kRegistro = 400;
constexpr std::int64_t kSicredi = 748;

int primeira(std::span<const std::uint8_t> liquidacao) {
    return liquidacao.empty() || liquidacao[0] == 0 ? 6 : liquidacao[0];
}

struct Junta {
    FormaResposta& f;
    void operator()(Trecho t, P p) const {
        if (!t.vazio()) f.campos.push_back({t, p});
    }
};

std::string numero(std::int64_t n, std::size_t largura) {
    std::string s = std::to_string(n < 0 ? 0 : n);
    if (s.size() < largura) s.insert(0, largura - s.size(), '0');
    return s.substr(s.size() - largura);
}

std::string data(const Data& d, std::size_t largura, bool anoMesDia) {
    char b[12];
    if (anoMesDia)
        std::snprintf(b, sizeof b, "%04d%02d%02d", d.ano % 10000, d.mes % 100, d.dia % 100);
    else if (largura >= 8)
        std::snprintf(b, sizeof b, "%02d%02d%04d", d.dia % 100, d.mes % 100, d.ano % 10000);
    else
        std::snprintf(b, sizeof b, "%02d%02d%02d", d.dia % 100, d.mes % 100, d.ano % 100);
    return b;
}

std::string apara(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    const std::size_t primeiro = s.find_first_not_of(' ');
    return primeiro == std::string::npos ? std::string() : s.substr(primeiro);
}

// A number in a wider (or narrower) numeric field: right-aligned, zero-filled, its leading zeros
// dropped first (the last digits kept when it still does not fit).
std::string aDireita(const std::string& enviado, std::size_t largura) {
    std::string s = apara(enviado);
    const std::size_t primeiro = s.find_first_not_of('0');
    s = primeiro == std::string::npos ? std::string() : s.substr(primeiro);
    if (s.size() >= largura) return s.substr(s.size() - largura);
    return std::string(largura - s.size(), '0') + s;
}

// The bank's number in a field of `largura` characters: as the remittance sent it, on the left, when
// it fits (a shorter leading part, the number without its check digit, still reads the same);
// without its leading zeros, on the right, when it does not.
std::string nossoNumero(const std::string& enviado, std::size_t largura) {
    std::string s = apara(enviado);
    if (s.size() > largura) return aDireita(s, largura);
    s.resize(largura, ' ');
    return s;
}

// ASCII upper case, accents kept: the field names of the writers' tables.
std::string maiusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// Where the writer's detail carries what the bank echoes.
struct CamposRemessa {
    Trecho controle, nossoNumero, valor, identificador;
    std::vector<Trecho> identificacoes;  // the company's code or identification at the bank
};

std::optional<CamposRemessa> camposDe(const cnab::inspecao::FormaDescrita& forma) {
    CamposRemessa c;
    for (const cnab::inspecao::CampoDescrito& campo : forma.campos) {
        const std::string nome = maiusculas(campo.nome);
        const Trecho t{campo.pos, campo.len};
        // The older Itaú writer sends the title's key alone where the others send the control number.
        const bool controle =
            nome == "SEU_NUMERO" || nome == "USO DA EMPRESA" || nome == "SEQUENCIAL_TITULO_RECEBER";
        if (controle && c.controle.vazio()) c.controle = t;
        // Kobold sends the open value (the title's value less what was received).
        if ((nome == "VALOR" || nome == "VALOR_ABERTO") && c.valor.vazio()) c.valor = t;
        // The bank's own number, not the correspondent's.
        const bool nosso = nome.find("NOSSO") != std::string::npos || nome == "NUMERO_TITULO_BANCO";
        const bool correspondente = nome.find("CORRESPONDENTE") != std::string::npos;
        if (nosso && !correspondente && c.nossoNumero.vazio()) c.nossoNumero = t;
        if (nome == "IDENTIFICADOR_TITULO_BANCO") c.identificador = t;
        if (nome == "CODIGO_EMPRESA_BANCO" || nome == "IDENTIFICACAO_EMPRESA_COBRANCA") c.identificacoes.push_back(t);
    }
    if (c.valor.vazio() || (c.controle.vazio() && c.nossoNumero.vazio())) return std::nullopt;
    return c;
}

}  // namespace

namespace {

// Where a CNAB 400 description takes what the answer gives (the descriptions name them differently).
struct Trechos {
    bool temChave;  // the reader takes account and title keys from the control number
    Trecho controle, nossoNumero, ocorrencia, movimento, despesa, pago, credito, linha;
    P papelCredito = P::Credito;
    Trecho identificador{};
    Trecho identificacao{};
};

void junta(FormaResposta& f, const Trechos& t) {
    const Junta poe{f};
    if (t.temChave) poe(t.controle, P::Controle);
    poe(t.nossoNumero, P::NossoNumero);
    poe(t.ocorrencia, P::Ocorrencia);
    poe(t.movimento, P::Movimento);
    poe(t.despesa, P::Despesa);
    poe(t.pago, P::Pago);
    poe(t.credito, t.papelCredito);
    poe(t.linha, P::Registro);
    poe(t.identificador, P::Identificador);
    poe(t.identificacao, P::Identificacao);
}

}  // namespace

FormaResposta formaResposta(const r::Leitor& leitor) {
    FormaResposta f;
    const r::Leitor& l = leitor.leitor400();
    if (const auto* c = dynamic_cast<const r::cnab400::LeitorCnab400*>(&l)) {
        const r::cnab400::Descritor& d = c->descritor();
        f.liquidacao = primeira(d.liquidacao.ocorrencias);
        junta(f, {!d.chaveConta.vazio() || !d.chaveTitulo.vazio(), d.seuNumero, d.nossoNumero, d.ocorrencia,
                  d.movimento, d.despesa, d.pago, d.credito, d.linha});
        return f;
    }
    if (const auto* c = dynamic_cast<const r::forma400::LeitorForma400*>(&l)) {
        const r::forma400::Descritor& d = c->descritor();
        f.tipo = d.tipoDetalhe;
        f.liquidacao = primeira(d.liquidacao);
        junta(f, {!d.chaveConta.vazio() || !d.chaveTitulo.vazio(), d.controle, d.nossoNumero, d.ocorrencia,
                  d.movimento, d.despesa, d.pago, d.credito, d.linha,
                  d.regraCredito == r::forma400::RegraCredito::AnoMesDia ? P::CreditoAMD : P::Credito});
        return f;
    }
    if (const auto* c = dynamic_cast<const r::detalhe400::LeitorDetalhe400*>(&l)) {
        const r::detalhe400::Descritor& d = c->descritor();
        f.tipo = d.tipos.empty() ? '1' : d.tipos[0];
        f.liquidacao = primeira(d.liquidacao);
        junta(f, {!d.chaveConta.vazio() || !d.chaveTitulo.vazio(), d.controle, d.nossoNumero, d.ocorrencia,
                  d.movimento, d.despesa, d.pago, d.dataCredito, d.linha, P::Credito, d.identificador,
                  d.identificacao});
        return f;
    }
    f.cnab240 = true;
    return f;
}

std::string detalheResposta(const FormaResposta& f, const TituloRespondido& titulo, const DetalheRespondido& d) {
    std::string l(kRegistro, ' ');
    l[0] = f.tipo;
    for (const CampoResposta& c : f.campos) {
        // A field the description lets run past the record (Rendimento's record number) gets what fits.
        if (c.t.pos > kRegistro) continue;
        const std::size_t n = std::min<std::size_t>(c.t.len, kRegistro - c.t.pos + 1);
        std::string v;
        switch (c.papel) {
            case P::Controle: v = titulo.controle; v.resize(n, ' '); break;
            case P::NossoNumero: v = nossoNumero(titulo.nossoNumero, n); break;
            case P::Ocorrencia: v = numero(d.ocorrencia, n); break;
            case P::Movimento: v = data(d.movimento, n, false); break;
            case P::Credito: v = d.pago > 0 ? data(d.credito, n, false) : std::string(n, '0'); break;
            case P::CreditoAMD: v = d.pago > 0 ? data(d.credito, n, true) : std::string(n, '0'); break;
            case P::Despesa: v = numero(d.despesa, n); break;
            case P::Pago: v = numero(d.pago, n); break;
            case P::Registro: v = numero(static_cast<std::int64_t>(d.registro), n); break;
            case P::Identificador: v = aDireita(titulo.identificador, n); break;
            case P::Identificacao: v = titulo.identificacao; v.resize(n, ' '); break;
        }
        poe(l, c.t.pos, v.substr(0, n));
    }
    return l;
}

std::optional<std::vector<std::string>> respostaPeloLeitor(const std::vector<std::string>& remessa,
                                                           std::string_view escritor, const r::Leitor& leitor,
                                                           const Data& movimento, const Data& credito) {
    const FormaResposta forma = formaResposta(leitor);
    if (forma.cnab240) return std::nullopt;
    std::vector<const cnab::inspecao::LayoutDescrito*> tabelas;
    for (const cnab::inspecao::LayoutDescrito& l : cnab::inspecao::layouts())
        if (!l.retorno && l.exportacao == escritor && !l.cnab240()) tabelas.push_back(&l);
    if (tabelas.empty()) return std::nullopt;

    std::vector<std::string> r{cabecalhoRetorno400(remessa, movimento)};
    const std::string header = remessa.empty() ? std::string() : remessa.front();
    Trecho nossoLido{}, identificacaoLida{};
    bool temControle = false;
    for (const CampoResposta& c : forma.campos) {
        if (c.papel == P::NossoNumero) nossoLido = c.t;
        if (c.papel == P::Identificacao) identificacaoLida = c.t;
        temControle = temControle || c.papel == P::Controle;
    }
    // Each detail's entry is confirmed; a title is paid once, however many instructions it had.
    std::set<std::string> pagos;
    for (const std::string& linha : remessa) {
        std::optional<CamposRemessa> campos;
        for (const cnab::inspecao::LayoutDescrito* t : tabelas) {
            const cnab::inspecao::FormaDescrita* f = cnab::inspecao::formaDe(*t, linha);
            if (f != nullptr && f->papel == cnab::Papel::Detalhe && (campos = camposDe(*f))) break;
        }
        if (!campos) continue;
        // A reader that takes the nosso número with what the remittance writes before it, ending where
        // the writer's field ends (Caixa's modality at 057-058), gets those same positions echoed.
        const bool semNumero =
            campos->nossoNumero.vazio() ||
            trecho(linha, campos->nossoNumero.pos, campos->nossoNumero.len).find_first_not_of("0 ") == std::string::npos;
        if (!semNumero && !nossoLido.vazio() && nossoLido.pos < campos->nossoNumero.pos &&
            nossoLido.pos + nossoLido.len == campos->nossoNumero.pos + campos->nossoNumero.len)
            campos->nossoNumero = nossoLido;
        TituloRespondido titulo{campos->controle.vazio()
                                    ? std::string()
                                    : trecho(linha, campos->controle.pos, campos->controle.len),
                                campos->nossoNumero.vazio()
                                    ? std::string()
                                    : trecho(linha, campos->nossoNumero.pos, campos->nossoNumero.len),
                                0,
                                campos->identificador.vazio()
                                    ? std::string()
                                    : trecho(linha, campos->identificador.pos, campos->identificador.len)};
        // A title the answer cannot name for this reader (no control number it reads, no nosso número
        // sent: the bank numbers it) is left out.
        if (!temControle && semNumero) continue;
        // The bank names the company where the reader looks for it, by the code the remittance's
        // detail gave in a field ending at the same place (right-aligned, zero-filled when numeric).
        for (const Trecho& t : campos->identificacoes) {
            if (identificacaoLida.vazio() || t.pos < identificacaoLida.pos ||
                t.pos + t.len != identificacaoLida.pos + identificacaoLida.len)
                continue;
            const std::string v = trecho(linha, t.pos, t.len);
            const bool numerico = v.find_first_not_of("0123456789") == std::string::npos;
            titulo.identificacao = std::string(identificacaoLida.len - t.len, numerico ? '0' : ' ') + v;
        }
        const std::string valor = apara(trecho(linha, campos->valor.pos, campos->valor.len));
        titulo.valor = valor.empty() || valor.find_first_not_of("0123456789") != std::string::npos
                           ? 0
                           : std::stoll(valor);
        DetalheRespondido d{.ocorrencia = 2, .movimento = movimento, .credito = credito, .despesa = 160};
        d.registro = r.size() + 1;
        r.push_back(detalheResposta(forma, titulo, d));
        if (!pagos.insert(titulo.controle + "|" + titulo.nossoNumero).second) continue;
        d = {.ocorrencia = forma.liquidacao, .movimento = movimento, .credito = credito, .pago = titulo.valor};
        d.registro = r.size() + 1;
        r.push_back(detalheResposta(forma, titulo, d));
    }
    if (r.size() == 1) return std::nullopt;
    std::string t(kRegistro, ' ');
    if (leitor.bancoArquivo() == kSicredi) {
        // Sicredi's trailer names the company by its beneficiary code, as its remittance's header did.
        poe(t, 1, "92748");
        poe(t, 6, trecho(header, 27, 5));
    } else {
        poe(t, 1, "9201");
        poe(t, 5, trecho(header, 77, 3));
    }
    poe(t, 395, seq(r.size() + 1));
    r.push_back(t);
    return r;
}

namespace {

// Where the CNAB 240 reader takes a field of its T or U segment.
Trecho lido(std::span<const r::CampoLido> campos, std::string_view nome) {
    for (const r::CampoLido& c : campos)
        if (c.nome == nome) return c.trecho;
    return {};
}

}  // namespace

std::optional<std::vector<std::string>> respostaCnab240(const std::vector<std::string>& remessa,
                                                        std::string_view escritor, const Data& movimento,
                                                        const Data& credito) {
    constexpr std::size_t k240 = 240;
    // The remittance's P segment: the nosso número, the value and the company's use, by name; the
    // agency and account block (018-037, FEBRABAN G008-G012) is the same in the P and T segments,
    // whatever fields a bank's table splits it into.
    const Trecho conta{18, 20};
    Trecho nosso, valor, controle;
    // The writer's table for the remittance's bank (its first CNAB 240 table when none names the bank).
    const std::string banco = remessa.empty() ? std::string() : trecho(remessa.front(), 1, 3);
    const cnab::inspecao::FormaDescrita* p = nullptr;
    for (const cnab::inspecao::LayoutDescrito& l : cnab::inspecao::layouts()) {
        if (l.retorno || l.exportacao != escritor || !l.cnab240()) continue;
        const bool doBanco = l.variante.find("banco " + banco) != std::string::npos;
        if (p != nullptr && !doBanco) continue;
        for (const cnab::inspecao::FormaDescrita& f : l.formas)
            if (f.nome == "segmento P") p = &f;
        if (doBanco && p != nullptr) break;
    }
    if (p == nullptr) return std::nullopt;
    for (const cnab::inspecao::CampoDescrito& c : p->campos) {
        const std::string nome = maiusculas(c.nome);
        const Trecho t{c.pos, c.len};
        if (nome.find("NOSSO") != std::string::npos) nosso = t;
        if (nome == "VALOR") valor = t;
        if (nome == "SEU_NUMERO") controle = t;
    }
    if (nosso.vazio() || valor.vazio() || controle.vazio()) return std::nullopt;
    const auto t = r::cnab240::camposSegmentoT();
    const auto u = r::cnab240::camposSegmentoU();
    const Trecho tOcorrencia = lido(t, "CODIGO_OCORRENCIA"), tNosso = lido(t, "NOSSO_NUMERO"),
                 tControle = lido(t, "SEU_NUMERO"), uPago = lido(u, "VALOR_PAGO"), uDespesa = lido(u, "VALOR_DESPESA"),
                 uMovimento = lido(u, "DATA_MOVIMENTO"), uCredito = lido(u, "DATA_CREDITO");

    const std::string header = remessa.empty() ? std::string() : remessa.front();
    std::vector<std::string> r;
    auto registro = [&](std::string_view tipo) {
        std::string l(k240, ' ');
        poe(l, 1, banco);
        poe(l, 4, std::string(tipo));
        return l;
    };
    std::string h = registro("00000");
    poe(h, 18, trecho(header, 18, 125));  // the company, its account and name, the bank's name
    poe(h, 143, "2");                     // a return
    poe(h, 144, data(movimento, 8, false));
    r.push_back(h);
    std::string lote = registro("00011");
    poe(lote, 9, "T");
    poe(lote, 200, data(movimento, 8, false));
    r.push_back(lote);
    long noLote = 0;
    auto segmento = [&](char qual, const std::string& linhaP, int ocorrencia, std::int64_t pago) {
        std::string l = registro("00013");
        poe(l, 9, numero(++noLote, 5));
        l[13] = qual;
        poe(l, tOcorrencia.pos, numero(ocorrencia, tOcorrencia.len));
        if (qual == 'T') {
            poe(l, conta.pos, trecho(linhaP, conta.pos, conta.len));
            poe(l, tNosso.pos, nossoNumero(trecho(linhaP, nosso.pos, nosso.len), tNosso.len));
            poe(l, tControle.pos, trecho(linhaP, controle.pos, controle.len));
        } else {
            poe(l, uPago.pos, numero(pago, uPago.len));
            poe(l, uDespesa.pos, numero(ocorrencia == 2 ? 160 : 0, uDespesa.len));
            poe(l, uMovimento.pos, data(movimento, uMovimento.len, false));
            poe(l, uCredito.pos, pago > 0 ? data(credito, uCredito.len, false) : std::string(uCredito.len, '0'));
        }
        r.push_back(l);
    };
    std::set<std::string> pagos;
    for (const std::string& linha : remessa) {
        if (linha.size() < k240 || linha[7] != '3' || linha[13] != 'P') continue;
        const std::string v = apara(trecho(linha, valor.pos, valor.len));
        const std::int64_t centavos =
            v.empty() || v.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoll(v);
        segmento('T', linha, 2, 0);
        segmento('U', linha, 2, 0);
        if (!pagos.insert(trecho(linha, controle.pos, controle.len) + "|" + trecho(linha, nosso.pos, nosso.len)).second)
            continue;
        segmento('T', linha, 6, centavos);
        segmento('U', linha, 6, centavos);
    }
    if (noLote == 0) return std::nullopt;
    std::string fimLote = registro("00015");
    poe(fimLote, 18, numero(noLote + 2, 6));
    r.push_back(fimLote);
    std::string fim = registro("99999");
    poe(fim, 18, numero(1, 6));
    poe(fim, 24, numero(static_cast<std::int64_t>(r.size()) + 1, 6));
    r.push_back(fim);
    return r;
}

}  // namespace quelvora::retornos
