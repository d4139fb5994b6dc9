// CPF and CNPJ check digits of typed text (the rule itself is in text/documentos).
#include "app/documentos.hpp"

#include <string>

#include "text/documentos.hpp"

namespace quelvora::app {

namespace {

// The digits of the text, or nothing when it holds a character outside `permitidos` and digits.
bool digitos(const QString& texto, QStringView permitidos, std::string& saida) {
    for (QChar c : texto) {
        if (c >= '0' && c <= '9')
            saida.push_back(static_cast<char>(c.unicode()));
        else if (!permitidos.contains(c))
            return false;
    }
    return true;
}

}  // namespace

bool ValidaCPF(const QString& texto) {
    std::string d;
    if (!digitos(texto, u" -.", d)) return false;
    return d.empty() || texto::cpfValido(d);
}

bool ValidaCNPJ(const QString& texto) {
    std::string d;
    if (!digitos(texto, u" -./", d)) return false;
    return d.empty() || texto::cnpjValido(d);
}

}  // namespace quelvora::app
