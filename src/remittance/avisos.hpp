// What a remittance use case tells its user, and the generation's outcome messages.
#pragma once

#include <string>

namespace quelvora::remessa {

// What the user is told: the screens show message boxes, the command-line tool prints.
class Avisos {
public:
    virtual ~Avisos() = default;
    virtual void informacao(const std::string& mensagem) = 0;
    virtual void erro(const std::string& mensagem) = 0;
    // A warning box (caption ".:: Advertência ::."); an information by default.
    virtual void advertencia(const std::string& mensagem) { informacao(mensagem); }
};

inline constexpr const char* kGeracaoConcluida = "Processo de Geração do Arquivo concluído!";
inline constexpr const char* kGeracaoFalhou = "Não foi possível gerar o arquivo de remessa!";

}  // namespace quelvora::remessa
