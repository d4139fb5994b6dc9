// The library's own settings. The role password is the secret the session enables the ERP's
// application role with; it is read, in this order, from the environment variable
// QUELVORA_SENHA_PAPEL, from the line "senha_papel=..." of the configuration file (QUELVORA_CONFIG,
// else $XDG_CONFIG_HOME/quelvora/quelvora.conf, else ~/.config/quelvora/quelvora.conf), which must
// belong to the user and be readable by the owner only; when neither is configured, it is the value
// the library ships with. A configured source that cannot give a password (an empty variable, a file
// that is a folder or unreadable, an empty or misspelt key) is an error, never the shipped value.
// It is never written to a log or a message.
//
// The scrambling key of the homologation keys stored in the ERP (the constant after the salt) is
// read the same way: QUELVORA_CHAVE_EMBARALHAMENTO, else the line "chave_embaralhamento=..." of the
// same file, else the value the library ships with. It must stay the same for as long as stored
// keys are to be restored with it.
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

inline constexpr std::string_view kChaveEmbaralhamentoPadrao = "Qv7#kR2m!Tz9@Lp4$Wc8&Hn1*Bx6^Dg3-Fj5+Ys0=Ea~Ku%";
static_assert(kChaveEmbaralhamentoPadrao.size() == 47);

// The configured scrambling key. Throws quelvora::Erro when the file is readable by others or the
// value is not printable ASCII without blanks (1 to 64 characters).
[[nodiscard]] std::string chaveEmbaralhamento();

// Letters and digits only, 1 to 30 characters: the only passwords the role statement can carry.
[[nodiscard]] bool senhaPapelValida(std::string_view senha);

// "SET ROLE ZORFA_USER IDENTIFIED BY <password>"; a password that starts with a digit is quoted,
// the one form Oracle takes it in. Throws when the password is not valid.
[[nodiscard]] std::string comandoSetRole(std::string_view senha);

}  // namespace quelvora::sessao
