// The library's own settings. The role password is the secret the session enables the ERP's
// application role with; it is read, in this order, from the environment variable
// QUELVORA_SENHA_PAPEL, from the line "senha_papel=..." of the configuration file (QUELVORA_CONFIG,
// else $XDG_CONFIG_HOME/quelvora/quelvora.conf, else ~/.config/quelvora/quelvora.conf), which must
// belong to the user and be readable by the owner only; when neither is configured, it is the value
// the library ships with. A configured source that cannot give a password (an empty variable, a file
// that is a folder or unreadable, an empty or misspelt key) is an error, never the shipped value.
// It is never written to a log or a message.
#pragma once

#include <string>
#include <string_view>

namespace quelvora::sessao {

inline constexpr std::string_view kSenhaPapelPadrao = "QRM7XKD4PW2ZT8VBN5HW3LJ9FYGE6";

// The library's configuration file: QUELVORA_CONFIG, else $XDG_CONFIG_HOME/quelvora/quelvora.conf,
// else ~/.config/quelvora/quelvora.conf (empty when none of them can be named).
[[nodiscard]] std::string arquivoConfiguracao();

// The configured role password. Throws quelvora::Erro when the file is readable by others or the
// value is not letters and digits (1 to 30 of them).
[[nodiscard]] std::string senhaPapel();

// Letters and digits only, 1 to 30 characters: the only passwords the role statement can carry.
[[nodiscard]] bool senhaPapelValida(std::string_view senha);

// "SET ROLE ZORFA_USER IDENTIFIED BY <password>"; a password that starts with a digit is quoted,
// the one form Oracle takes it in. Throws when the password is not valid.
[[nodiscard]] std::string comandoSetRole(std::string_view senha);

}  // namespace quelvora::sessao
