// Field conversions of the return readers.
#include "cnab/retorno/campos.hpp"

#include "text/cp1252.hpp"
#include "text/texto.hpp"

namespace quelvora::cnab::retorno {
namespace {

bool soDigitos(std::string_view s) {
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

int valorDigitos(std::string_view s) {
    int n = 0;
    for (const char c : s) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

DataLida leData(std::string_view texto, int digitos) {
    const std::string_view t = texto::Apara(texto);
    if (t.empty() || t.find_first_not_of('0') == std::string_view::npos) {
        // Blank, or the zeros that mean "no date" ("000000", "00000000")
        const bool zeros = t.empty() || t.size() == static_cast<std::size_t>(digitos);
        return {std::nullopt, !zeros};
    }
    if (t.size() != static_cast<std::size_t>(digitos) || !soDigitos(t)) return {std::nullopt, true};
    const int dia = valorDigitos(t.substr(0, 2));
    const int mes = valorDigitos(t.substr(2, 2));
    const int ano = digitos == 6 ? 2000 + valorDigitos(t.substr(4, 2)) : valorDigitos(t.substr(4, 4));
    const std::optional<Data> d = Data::de(ano, mes, dia);
    return {d, !d.has_value()};
}

std::optional<std::int64_t> leNumero(std::string_view texto) {
    std::string_view t = texto::Apara(texto);
    bool negativo = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t.size() > 18) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : t) {  // one pass: checked and read together
        const auto d = static_cast<unsigned char>(c - '0');
        if (d > 9) return std::nullopt;
        n = n * 10 + d;
    }
    return negativo ? -n : n;
}

std::string_view LinhaLida::bruto(Trecho t) const {
    if (t.vazio() || t.pos == 0 || t.pos > m_bytes.size()) return {};
    return m_bytes.substr(t.pos - 1u, t.len);
}

std::string_view LinhaLida::trecho(Trecho t) const {
    return texto::Apara(bruto(t));
}

std::string LinhaLida::texto(Trecho t) const {
    return texto::decodificaWindows1252(trecho(t));
}

std::int64_t LinhaLida::numero(Trecho t, std::string_view coluna) const {
    const std::string_view s = trecho(t);
    if (s.empty()) return 0;
    if (const auto n = leNumero(s)) return *n;
    if (!coluna.empty()) reporta(t, coluna, s, "não é um número; foi lido como 0");
    return 0;
}

std::int64_t LinhaLida::chaveDoControle(Trecho controle, Trecho chave) const {
    const std::string_view c = bruto(controle);
    if (c.size() != controle.len || !soDigitos(c)) return 0;
    return numero(chave);
}

std::int64_t LinhaLida::centavos(Trecho t, std::string_view coluna) const {
    return numero(t, coluna);
}

std::optional<Data> LinhaLida::data(Trecho t, std::string_view coluna) const {
    return dataDeTexto(trecho(t), t.len == 8 ? 8 : 6, coluna, t);
}

std::optional<Data> LinhaLida::dataDeTexto(std::string_view texto, int digitos, std::string_view coluna,
                                           Trecho origem) const {
    const DataLida d = leData(texto, digitos);
    if (d.invalida && !coluna.empty())
        reporta(origem, coluna, texto::Apara(texto), "não é uma data válida; a data ficou vazia");
    return d.data;
}

void LinhaLida::reporta(Trecho t, std::string_view coluna, std::string_view texto,
                        const char* problema) const {
    if (m_invalidos == nullptr) return;
    std::string m(coluna);
    m += " (posições " + std::to_string(t.pos) + "-" + std::to_string(t.pos + t.len - 1) + "): \"";
    m += texto::EscapaControles(texto::decodificaWindows1252(texto));
    m += "\" ";
    m += problema;
    m += ".";
    m_invalidos->push_back({m_numero, std::move(m)});
}

}  // namespace quelvora::cnab::retorno
