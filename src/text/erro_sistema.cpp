// Portuguese phrases for the errno values a file or network operation of the library can meet.
#include "text/erro_sistema.hpp"

#include <cerrno>
#include <string_view>

namespace quelvora::texto {
namespace {

// One errno value and the fixed phrase shown for it.
struct Frase {
    int codigo;
    std::string_view texto;
};

// Searched in order, so the first entry with a matching code wins; EBUSY and ETXTBSY, and ENODEV
// and ENXIO, share a phrase.
constexpr Frase kFrases[] = {
    {ENOENT, "arquivo ou diretório inexistente"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "a cota de disco do usuário acabou"},
    {EROFS, "o sistema de arquivos é somente leitura"},
    {EISDIR, "é um diretório"},
    {ENOTDIR, "uma parte do caminho não é um diretório"},
    {ENAMETOOLONG, "nome longo demais"},
    {EEXIST, "o arquivo já existe"},
    {EIO, "erro de entrada e saída no disco"},
    {EMFILE, "arquivos abertos demais neste processo"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {ELOOP, "links simbólicos em excesso no caminho"},
    {EXDEV, "origem e destino em sistemas de arquivos diferentes"},
    {EBUSY, "o arquivo está em uso"},
    {ETXTBSY, "o arquivo está em uso"},
    {EFBIG, "o arquivo ficou grande demais"},
    {EPIPE, "a saída foi fechada"},
    {ENODEV, "dispositivo inexistente"},
    {ENXIO, "dispositivo inexistente"},
    {EINVAL, "operação inválida para este arquivo"},
    {ECONNREFUSED, "conexão recusada"},
    {ETIMEDOUT, "tempo de espera esgotado"},
};

}  // namespace

// A code with no entry, negative ones included, falls through to the generic text, so 9999 gives
// "erro do sistema (código 9999)".
std::string descreveErroSistema(int codigo) {
    for (const Frase& f : kFrases)
        if (f.codigo == codigo) return std::string(f.texto);
    return "erro do sistema (código " + std::to_string(codigo) + ")";
}

}  // namespace quelvora::texto
