// The library's own reversible text scrambler, used for the homologation keys stored in the ERP
// so that they are not read or edited by hand. The key stream is the salt followed by the
// scrambling key of the settings; the scrambled form is uppercase hexadecimal, a random start
// byte and then one byte per UTF-16 code unit of the text:
//   s = ((s + c) mod 255) xor k[j]
// Code units 1 to 254 restore exactly; 0, 255 and units above 254 restore to their value modulo
// 255 (0 and 255 alike), which is what `equivalentesNaChave` tolerates.
#pragma once

#include <QString>

namespace quelvora::remessa {

// Mode "E" scrambles, "D" restores; any other mode gives an empty text. The key is the configured
// one (throws quelvora::Erro when the setting is invalid); a restored text that is not hexadecimal
// is an error too.
[[nodiscard]] QString EmbaralhaTexto(const QString& modo, const QString& texto, const QString& sal = {});

// The same with the key given, and for "E" the start byte given (0 to 255; -1: a random one).
[[nodiscard]] QString embaralhaTextoCom(const QString& modo, const QString& texto, const QString& sal,
                                        const QString& chave, int inicio = -1);

// Whether a restored text and the text it was made from are the same as far as the scrambled
// form can tell (code units compared modulo 255).
[[nodiscard]] bool equivalentesNaChave(const QString& restaurado, const QString& original);

}  // namespace quelvora::remessa
