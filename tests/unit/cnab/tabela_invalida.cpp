// Tables that must not compile: the build of this file is expected to fail for each CASO.
#include "cnab/campo.hpp"

using namespace quelvora::cnab;

#if CASO == 1  // a gap between 002 and 004
constexpr Registro kLacuna = registro("lacuna", 1, 10, {lit(1, "0"), lit(2, "1"), brancos(4, 7)});
#elif CASO == 2  // two fields on position 005
constexpr Registro kSobreposto = registro("sobreposto", 1, 10, {brancos(1, 5), brancos(5, 6)});
#elif CASO == 3  // a literal wider than its field's place
constexpr Registro kLiteral = registro("literal", 1, 10, {lit(1, "REMESSA"), brancos(7, 4)});
#elif CASO == 4  // the record ends before its last position
constexpr Registro kCurto = registro("curto", 1, 400, {lit(1, "9"), brancos(2, 393), num(395, 5, kNumeroLinha)});
#elif CASO == 5  // a patch that covers only part of a reference field leaves a gap
constexpr Registro kBase = registro("base", 1, 10, {brancos(1, 10)});
constexpr Registro kMembro = patch(kBase, {lit(1, "A")});
#elif CASO == 0  // a valid table compiles
constexpr Registro kValido = registro("valido", 1, 10, {lit(1, "0"), brancos(2, 9)});
#endif
