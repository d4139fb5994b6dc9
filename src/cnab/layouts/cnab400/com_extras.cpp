// The writer of the files with extra records per row.
#include "cnab/layouts/cnab400/com_extras.hpp"

#include <cstdio>

#include "text/texto.hpp"

namespace quelvora::cnab::cnab400::extras {
namespace {

// The line counter of one file: six digits, or the last five of them for a partner's detail.
class Contador {
public:
    void comeca(long n) { m_n = n; }
    // The counter is incremented before formatting, so a fresh counter first gives "000001", and
    // after comeca(n) the next call gives n+1.
    std::string_view proximo(bool cincoDigitos) {
        ++m_n;
        // "%06ld" pads to at least six digits and writes more past 999999; the 24-byte buffer fits
        // any long.
        const int n = std::snprintf(m_texto, sizeof m_texto, "%06ld", m_n);
        const std::string_view t(m_texto, static_cast<std::size_t>(n));
        // The view points into m_texto, which the next call overwrites, so each number must be
        // written before another is asked for; in five-digit mode 123456 gives "23456".
        return cincoDigitos ? t.substr(t.size() - 5) : t;
    }

private:
    long m_n = 0;
    char m_texto[24] = {};
};

// The last five digits of the row's SEQUENCIAL_LINHA: a sequence number keeps its rightmost digits.
std::string_view cincoUltimos(std::string_view sequencial, std::string& s) {
    s.assign(texto::Apara(sequencial));
    // The value is trimmed and zero-padded to five, then cut to its last five: "42" gives "00042"
    // and "1234567" gives "34567".
    if (s.size() < 5) s.insert(0, 5 - s.size(), '0');
    return std::string_view(s).substr(s.size() - 5);
}

}  // namespace

LayoutEscrito EscritorComExtras::layoutDe(std::string variante, const Membro& m, const FormaLinha* detalhe) {
    LayoutEscrito l{std::move(variante), {}};
    l.linha(Papel::Header, m.header);
    // A given detail line is copied in place of the member's own, and the extras follow in array
    // order up to nExtras.
    if (detalhe != nullptr) l.linhas.push_back(*detalhe);
    else l.linha(Papel::Detalhe, m.detalhe);
    for (std::size_t i = 0; i < m.nExtras; ++i) l.linha(Papel::Complemento, m.extras[i].registro);
    l.linha(Papel::Trailer, m.trailer);
    return l;
}

const Membro& EscritorComExtras::membro(const Linha&) const { return m_membro; }

void EscritorComExtras::gravaDetalhe(Geracao& g, const Membro& m, std::string_view numero) const {
    g.grava(m.detalhe, g.linha(), numero);
}

void EscritorComExtras::geraRegistros(Geracao& g) const {
    const Membro& m = membro(g.primeira());
    const bool consulta = m.numeracao == Numeracao::Consulta;
    Contador contador;
    std::string numeroConsulta;
    // The header always takes the counter's first number, "000001", because it is written before
    // comeca can run.
    g.grava(m.header, g.primeira(), contador.proximo(false));
    // The counter is set one below the first row's SEQUENCIAL_LINHA, so with 7 the header is
    // 000001, the first detail 000007 and its extra 000008.
    if (m.numeracao == Numeracao::ContadorDaConsulta) contador.comeca(static_cast<long>(g.primeira().inteiro(Col::SEQUENCIAL_LINHA)) - 1);
    // The do/while writes the current row before the first next(), so a current row must exist
    // when this runs.
    do {
        const Linha& l = g.linha();
        std::string_view numero;
        if (!consulta) numero = contador.proximo(m.detalheCincoDigitos);
        else if (m.detalheCincoDigitos) numero = cincoUltimos(l[Col::SEQUENCIAL_LINHA], numeroConsulta);
        else numero = l[Col::SEQUENCIAL_LINHA];
        gravaDetalhe(g, m, numero);
        for (std::size_t i = 0; i < m.nExtras; ++i) {
            const Extra& e = m.extras[i];
            // Extras always take the counter's next number, in every numbering mode; an extra with
            // no condition is written for every row.
            if (e.quando == nullptr || e.quando(l)) g.grava(e.registro, l, contador.proximo(false));
        }
    } while (g.dados().next());
    // Without TOTAL_LINHAS, the trailer takes one above the last number written.
    g.grava(m.trailer, g.primeira(), consulta || m.trailerDaConsulta ? g.primeira()[Col::TOTAL_LINHAS] : contador.proximo(false));
}

}  // namespace quelvora::cnab::cnab400::extras
