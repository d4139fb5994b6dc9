// The layouts inspection knows, built from the catalogue: each writer's record tables as it declares
// them, and each return reader's field descriptions (the detail record's fields the reader takes),
// with the header and trailer tables of the reader's bank family.
#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "cnab/catalogo.hpp"
#include "cnab/exportados.hpp"
#include "cnab/inspecao.hpp"
#include "cnab/retorno/cnab240.hpp"
#include "cnab/retorno/cnab400.hpp"
#include "cnab/retorno/detalhe400.hpp"
#include "cnab/retorno/forma400.hpp"
#include "cnab/retorno/importacao.hpp"
#include "cnab/retorno/molduras.hpp"
#include "text/cp1252.hpp"

namespace quelvora::cnab::inspecao {
namespace {

// True when `parte` occurs anywhere in `texto`; the name tests below use it for substring matches.
bool contem(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// The three digit pictures: a field with any of them is written as digits, which is what lets the
// date, document and amount senses apply.
bool numerico(Pic p) { return p == Pic::Num || p == Pic::Zero || p == Pic::Zeros; }

// What a field of a writer's table holds, from its source's name.
Sentido sentidoDe(const Campo& c, std::string_view nome) {
    // A literal, blanks or zeros field is fixed whatever its source says, so this test runs before
    // any look at the source or the name.
    switch (c.pic) {
        case Pic::Literal:
        case Pic::Brancos:
        case Pic::Zeros: return Sentido::Fixo;
        default: break;
    }
    // Only the source whose text is exactly that of kNumeroLinha is the line number. Other
    // line-number sources whose text mentions "quantidade de registros" are trailer counts. Any
    // other line-number source falls through to the name tests.
    if (c.fonte.tipo == Fonte::Tipo::NumeroLinha && c.fonte.texto == kNumeroLinha.texto) return Sentido::Sequencial;
    if (c.fonte.tipo == Fonte::Tipo::NumeroLinha && contem(c.fonte.texto, "quantidade de registros"))
        return Sentido::Quantidade;
    // Constants and sourceless fields are text, even when their name would read as a date or an
    // amount.
    if (c.fonte.tipo == Fonte::Tipo::Constante || c.fonte.tipo == Fonte::Tipo::Nada) return Sentido::Texto;
    // The tests below match against this folded copy, so the names they list are written in lower
    // case.
    std::string baixo(nome);
    std::transform(baixo.begin(), baixo.end(), baixo.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const bool digitos = numerico(c.pic);
    // A date needs 6 or 8 digits (DDMMAA or DDMMAAAA) and a name starting with "data". Names
    // containing "hora de" are left out. So "data_vencimento" with 8 digits is a date, and a
    // 6-digit "data e hora de geração" is not.
    if (digitos && (c.len == 6 || c.len == 8) && baixo.starts_with("data") && !contem(baixo, "hora de"))
        return Sentido::Data;
    // 11 digits is the shortest room a CPF needs, and CNPJ fields are wider. Documents are tried
    // before amounts, so an inscription field is never taken for a value.
    if (digitos && c.len >= 11 &&
        (contem(baixo, "cpf_cnpj") || contem(baixo, "inscricao_empresa") || baixo == "cnpj" ||
         baixo == "cnpj_empresa" || baixo == "numero_inscricao" || contem(baixo, "inscrição")))
        return Sentido::Documento;
    // Amounts need at least 10 digits. Narrower fields with names like "mora" stay plain numbers.
    if (digitos && c.len >= 10 &&
        (baixo.starts_with("valor") || contem(baixo, "desconto") || contem(baixo, "abatimento") ||
         contem(baixo, "mora") || baixo == "valor_total"))
        return Sentido::Valor;
    if (baixo == "codigo_instrucao_cobranca") return Sentido::Ocorrencia;
    // Anything else is a number if its picture is digits, text otherwise.
    return digitos ? Sentido::Numero : Sentido::Texto;
}

// These names are what declara's lookups compare against. A constant is named with its text in
// quotes, so a declaration naming a constant never resolves to it.
std::string nomeDe(const Campo& c) {
    switch (c.fonte.tipo) {
        case Fonte::Tipo::Coluna: return std::string(nomeColuna(c.fonte.coluna));
        case Fonte::Tipo::Calculado:
        case Fonte::Tipo::NumeroLinha: return std::string(c.fonte.texto);
        case Fonte::Tipo::Constante: return "constante \"" + std::string(c.fonte.texto) + "\"";
        case Fonte::Tipo::Nada: break;
    }
    // A field with no source is named by its picture. Any other picture is just "campo".
    switch (c.pic) {
        case Pic::Literal: return "literal";
        case Pic::Brancos: return "brancos";
        case Pic::Zeros: return "zeros";
        default: return "campo";
    }
}

// The line's parts are concatenated into one record. Null parts are skipped, the name comes from
// the first non-null part, and the length from the last non-null part's end.
FormaDescrita descreve(const FormaLinha& linha) {
    FormaDescrita f;
    f.papel = linha.papel;
    for (const Registro* r : linha.partes) {
        if (r == nullptr) continue;
        if (f.nome.empty()) f.nome = std::string(r->nome);
        for (const Campo& c : *r) {
            CampoDescrito d;
            d.pos = c.pos;
            d.len = c.len;
            d.pic = c.pic;
            d.nome = nomeDe(c);
            d.sentido = sentidoDe(c, d.nome);
            // Only literals get a required text. It is encoded to Windows-1252 so it can be
            // compared byte for byte with the file's bytes.
            if (c.pic == Pic::Literal) d.fixo = texto::codificaWindows1252(c.fonte.texto);
            d.comLetras = c.comLetras;
            // A field carrying a write condition is only written for some titles, so blanks there
            // are acceptable.
            d.opcional = c.condicao != nullptr;
            f.campos.push_back(std::move(d));
        }
        f.comprimento = r->fim;
    }
    return f;
}

// Exact name match. When two fields share a name, the first in position order wins.
std::optional<std::size_t> indice(const FormaDescrita& f, std::string_view nome) {
    for (std::size_t i = 0; i < f.campos.size(); ++i)
        if (f.campos[i].nome == nome) return i;
    return std::nullopt;
}

// The writer's declarations beyond the pictures, resolved to the fields of its records by name.
void declara(LayoutDescrito& d, const LayoutEscrito& l) {
    // Each declaration is attached to every record that has both its field and its wallet, not
    // only the first.
    for (const NossoNumeroDeclarado& n : l.nossoNumero) {
        bool achado = false;
        for (FormaDescrita& f : d.formas) {
            const auto campo = indice(f, n.campo);
            // An empty wallet name resolves to index 0 so the record still qualifies. That index
            // is then only a placeholder for rules that weigh no wallet.
            const auto carteira = n.carteira.empty() ? std::optional<std::size_t>(0) : indice(f, n.carteira);
            if (!campo || !carteira) continue;
            f.nossoNumero.push_back({n.regra, *campo, *carteira});
            achado = true;
        }
        if (!achado) d.incoerencias.push_back("nosso número \"" + std::string(n.campo) + "\" sem registro que o tenha");
    }
    // The flag is set only on a 14-digit document field. A field of the same name with another
    // sense or width does not count as found.
    for (const std::string_view nome : l.cpfSeguidoDeZeros) {
        bool achado = false;
        for (FormaDescrita& f : d.formas)
            if (const auto i = indice(f, nome); i && f.campos[*i].sentido == Sentido::Documento && f.campos[*i].len == 14) {
                f.campos[*i].cpfSeguidoDeZeros = true;
                achado = true;
            }
        if (!achado) d.incoerencias.push_back("CPF seguido de zeros em \"" + std::string(nome) + "\" sem campo de inscrição");
    }
}

// ---- readers ------------------------------------------------------------------------------------

struct TrechoNomeado {
    std::string_view nome;
    retorno::Trecho trecho;
    Sentido sentido;
};

// A return's record known by its type only: the type as a literal, the rest undescribed.
FormaDescrita porTipo(std::string_view nome, Papel papel, std::string_view tipo, std::uint16_t pos,
                      std::uint16_t comprimento) {
    // The record's only described field is its type literal. The literal is stored as given, so it
    // must be plain ASCII to match the file's bytes.
    FormaDescrita f{std::string(nome), papel, comprimento, {}};
    CampoDescrito d;
    d.pos = pos;
    // For example, "T" at position 14 gives a one-character literal covering column 14.
    d.len = static_cast<std::uint16_t>(tipo.size());
    d.pic = Pic::Literal;
    d.nome = "tipo de registro";
    d.sentido = Sentido::Fixo;
    d.fixo = std::string(tipo);
    f.campos.push_back(std::move(d));
    return f;
}

// Adds the described stretches of a reader's detail, leaving out those inside one already taken.
void acrescenta(FormaDescrita& f, std::initializer_list<TrechoNomeado> trechos) {
    // Stretches earlier in the list, and fields already present (the type literal), take
    // precedence over later overlapping ones.
    for (const TrechoNomeado& t : trechos) {
        // An empty stretch is one the reader does not take.
        if (t.trecho.vazio()) continue;
        const bool sobrepoe = std::any_of(f.campos.begin(), f.campos.end(), [&](const CampoDescrito& c) {
            // Half-open ranges [pos, pos+len). With the type at 1 (len 1), a stretch at 1 of
            // length 3 overlaps because 1 < 2 and 1 < 4, so it is dropped whole.
            return t.trecho.pos < c.pos + c.len && c.pos < t.trecho.pos + t.trecho.len;
        });
        if (sobrepoe) continue;
        CampoDescrito d;
        d.pos = t.trecho.pos;
        d.len = t.trecho.len;
        // Only text gets an alphanumeric picture. Dates, amounts, motives, occurrences and line
        // numbers are all checked as digits.
        d.pic = t.sentido == Sentido::Texto ? Pic::Alfa : Pic::Num;
        d.nome = std::string(t.nome);
        d.sentido = t.sentido;
        f.campos.push_back(std::move(d));
    }
    // Fields must stay in position order. The overlap test keeps positions distinct, so the
    // unstable sort is unambiguous.
    std::sort(f.campos.begin(), f.campos.end(), [](const auto& a, const auto& b) { return a.pos < b.pos; });
}

// A return's header or trailer from its table.
FormaDescrita moldura(Papel papel, const Registro& r) {
    // Going through descreve gives header and trailer fields the same names and senses as a
    // writer's fields.
    FormaLinha f;
    f.papel = papel;
    f.partes[0] = &r;
    return descreve(f);
}

// The header and trailer of a CNAB 400 return as the reader's bank writes them.
LayoutDescrito retorno400(std::string_view nome, std::string_view tipos, std::int64_t banco) {
    namespace m = retorno::molduras;
    // Not complete, since the details are only partly described. The motive table is filled in by
    // the caller.
    LayoutDescrito l{std::string(nome), "CNAB 400, retorno", true, false, {}, nullptr};
    // Bank 748 has its own header and trailer, and 756 its own trailer. Every other bank uses the
    // generic CNAB 400 tables.
    l.formas.push_back(moldura(Papel::Header, banco == 748 ? m::kHeaderSicredi : m::kHeader400));
    // One detail per character of `tipos`, each typed at column 1. This gives formas[0] as the
    // header, formas[1..n] as the details, and the last entry as the trailer; the indexing in
    // descreveLeitor relies on this.
    for (std::size_t i = 0; i < tipos.size(); ++i)
        l.formas.push_back(porTipo("detalhe", Papel::Detalhe, tipos.substr(i, 1), 1, 400));
    l.formas.push_back(moldura(Papel::Trailer, banco == 748   ? m::kTrailerSicredi
                                               : banco == 756 ? m::kTrailerSicoob
                                                              : m::kTrailer400));
    return l;
}

constexpr std::string_view kTipo1 = "1";

LayoutDescrito descreveLeitor(std::string_view nome, const retorno::Leitor& leitor) {
    using S = Sentido;
    const std::int64_t banco = leitor.bancoArquivo();
    // Reader kinds are tried in this order and the first cast that succeeds decides the layout.
    if (const auto* l = dynamic_cast<const retorno::cnab400::LeitorCnab400*>(&leitor)) {
        const auto& d = l->descritor();
        LayoutDescrito r = retorno400(nome, kTipo1, banco);
        // A single detail type, so formas[1] is the only detail.
        acrescenta(r.formas[1], {{"SEU_NUMERO", d.seuNumero, S::Texto}, {"NOSSO_NUMERO", d.nossoNumero, S::Texto},
                                 {"CODIGO_OCORRENCIA", d.ocorrencia, S::Ocorrencia},
                                 {"DATA_MOVIMENTO", d.movimento, S::Data}, {"VALOR_DESPESA", d.despesa, S::Valor},
                                 {"outras despesas", d.outrasDespesas, S::Valor}, {"VALOR_PAGO", d.pago, S::Valor},
                                 {"DATA_CREDITO", d.credito, S::Data}, {"MOTIVO_REJEICAO", d.motivos, S::Motivos},
                                 {"sequencial", d.linha, S::Sequencial}});
        r.motivos = d.tabela;
        return r;
    }
    if (const auto* l = dynamic_cast<const retorno::detalhe400::LeitorDetalhe400*>(&leitor)) {
        const auto& d = l->descritor();
        LayoutDescrito r = retorno400(nome, d.tipos, banco);
        // Every detail type listed by the reader gets the same stretches. The bounds skip the
        // header at 0 and the trailer at the end.
        for (std::size_t i = 1; i + 1 < r.formas.size(); ++i)
            acrescenta(r.formas[i], {{"SEU_NUMERO", d.seuNumero, S::Texto}, {"NOSSO_NUMERO", d.nossoNumero, S::Texto},
                                     {"CODIGO_OCORRENCIA", d.ocorrencia, S::Ocorrencia},
                                     {"DATA_MOVIMENTO", d.movimento, S::Data}, {"NUMERO_TITULO", d.numeroTitulo, S::Texto},
                                     {"DATA_VENCIMENTO", d.vencimento, S::Data}, {"VALOR_DESPESA", d.despesa, S::Valor},
                                     {"VALOR_PAGO", d.pago, S::Valor}, {"VALOR_ENCARGOS", d.encargos, S::Valor},
                                     {"VALOR_DESCONTO", d.desconto, S::Valor}, {"DATA_CREDITO", d.dataCredito, S::Data},
                                     {"MOTIVO_REJEICAO", d.areaMotivos, S::Motivos},
                                     {"sequencial", d.linha, S::Sequencial}});
        r.motivos = d.tabela;
        return r;
    }
    if (const auto* l = dynamic_cast<const retorno::forma400::LeitorForma400*>(&leitor)) {
        const auto& d = l->descritor();
        // A reader whose detail type is '2' gets a type-2 detail; any other value is treated as
        // type 1.
        LayoutDescrito r = retorno400(nome, d.tipoDetalhe == '2' ? std::string_view("2") : kTipo1, banco);
        acrescenta(r.formas[1], {{"SEU_NUMERO", d.seuNumero, S::Texto}, {"NOSSO_NUMERO", d.nossoNumero, S::Texto},
                                 {"CODIGO_OCORRENCIA", d.ocorrencia, S::Ocorrencia},
                                 {"DATA_MOVIMENTO", d.movimento, S::Data}, {"VALOR_DESPESA", d.despesa, S::Valor},
                                 {"VALOR_DESCONTO", d.desconto, S::Valor}, {"VALOR_PAGO", d.pago, S::Valor},
                                 {"DATA_CREDITO", d.credito, S::Data}, {"MOTIVO_REJEICAO", d.motivos, S::Motivos},
                                 {"sequencial", d.linha, S::Sequencial}});
        r.motivos = d.tabela;
        return r;
    }
    // The CNAB 240 reader is recognised by identity with its exported object, not by its type.
    if (&leitor == &rotinas::U_ImportaRetornoCobrancaCNAB240) {
        LayoutDescrito r{std::string(nome), "CNAB 240, retorno", true, false, {}, nullptr};
        r.formas.push_back(moldura(Papel::Header, retorno::molduras::kHeaderArquivo240));
        r.formas.push_back(moldura(Papel::HeaderLote, retorno::molduras::kHeaderLote240));
        // Segments T and U are told apart by the literal at column 14 of a 240-character record.
        FormaDescrita t = porTipo("segmento T", Papel::Detalhe, "T", 14, 240);
        FormaDescrita u = porTipo("segmento U", Papel::Complemento, "U", 14, 240);
        auto junta = [](FormaDescrita& f, std::span<const retorno::CampoLido> campos) {
            for (const retorno::CampoLido& c : campos) {
                const std::string_view n = c.nome;
                // The sense comes from the name's prefix: "VALOR…" is an amount, "DATA…" a date.
                const S s = n.starts_with("VALOR") ? S::Valor : n.starts_with("DATA") ? S::Data
                          : n == "CODIGO_OCORRENCIA" ? S::Ocorrencia : S::Texto;
                // Adding one stretch at a time re-sorts after each. It also checks each stretch
                // against every field added before it, so the earlier of two overlapping stretches
                // is the one kept.
                acrescenta(f, {{n, c.trecho, s}});
            }
        };
        junta(t, retorno::cnab240::camposSegmentoT());
        junta(u, retorno::cnab240::camposSegmentoU());
        r.formas.push_back(std::move(t));
        r.formas.push_back(std::move(u));
        r.formas.push_back(moldura(Papel::TrailerLote, retorno::molduras::kTrailerLote240));
        r.formas.push_back(moldura(Papel::Trailer, retorno::molduras::kTrailerArquivo240));
        return r;
    }
    // Any other reader: header, one type-1 detail described only by its type, and trailer.
    return retorno400(nome, kTipo1, banco);
}

// Writers' layouts come first, in catalogue order, then one layout per reader. layouts() keeps
// this order.
std::vector<LayoutDescrito> constroi() {
    std::vector<LayoutDescrito> todos;
    for (const EntradaEscritor& e : escritores())
        for (const LayoutEscrito& l : e.escritor->layouts()) {
            LayoutDescrito d{std::string(e.nome), l.variante, false, true, {}, nullptr};
            for (const FormaLinha& f : l.linhas) d.formas.push_back(descreve(f));
            declara(d, l);
            todos.push_back(std::move(d));
        }
    for (const EntradaLeitor& e : leitores()) {
        todos.push_back(descreveLeitor(e.nome, *e.leitor));
        // Only readers get a bank, and writers keep 0. This overrides whatever descreveLeitor left
        // in the field.
        todos.back().banco = e.leitor->bancoArquivo();
    }
    return todos;
}

}  // namespace

// Decided by the first record's length alone. A layout with no records is not CNAB 240.
bool LayoutDescrito::cnab240() const { return !formas.empty() && formas.front().comprimento == 240; }

// Built on the first call and shared by every later one. C++ guarantees a function-local static is
// initialised once, even with concurrent first calls.
const std::vector<LayoutDescrito>& layouts() {
    static const std::vector<LayoutDescrito> todos = constroi();
    return todos;
}

}  // namespace quelvora::cnab::inspecao
