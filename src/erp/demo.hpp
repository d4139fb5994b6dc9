// A demo ERP database: two companies (one with a branch), the banks 237, 341, 001, 033, 104, 748,
// 756 and 707 with their agencies, accounts, wallets, collection kinds and instruction mappings,
// customers with accented names and long addresses, open titles with pending collection
// instructions (entries, write-offs, due-date changes, abatements), a remittance already sent on
// every account, and one account whose collection kind is still under homologation. The first
// Bradesco account takes `titulos` open titles (the benchmarks scale it); every other account a
// fixed handful.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quelvora::erp {

struct OpcoesDemo {
    int titulos = 240;          // open titles of the main Bradesco account
    std::string senhaPapel;     // the application role's password
};

struct ResumoDemo {
    int contas = 0;
    std::int64_t titulos = 0;
    std::int64_t instrucoesPendentes = 0;
};

// Creates the database at `arquivo` (which must not exist) and fills it.
ResumoDemo criaDemo(const std::string& arquivo, const OpcoesDemo& opcoes);

// -- implementation details below --
struct ContaDemo {
    int sequencial;
    int empresa;
    int banco;
    int especie;        // its collection kind (ID_ESPECIE_COBRANCA)
    bool bancoImprime;  // the bank prints the boleto (titles get a bank number when registered)
    int titulos;        // open titles (0: the main account's `titulos`)
};
[[nodiscard]] std::span<const ContaDemo> contasDemo();
void insereCadastros(sqlite3* db);
// The correspondent banks and factoring partners (their own file): registers and accounts.
[[nodiscard]] std::span<const ContaDemo> contasDemoCorrespondentes();
void insereCadastrosCorrespondentes(sqlite3* db);
// Their banks' return readers (a file of its own).
void insereLeitoresCorrespondentes(sqlite3* db);
// After every bank: the settlement occurrence of the banks that do not settle under 06.
void mapeiaLiquidacoes(sqlite3* db);
// After the titles: the invoice numbers the Kobold layout carries are numbers (its 176-185 is
// numeric), so the titles of the demo's Kobold account are numbered without the "NF" prefix.
void numeraTitulosKobold(sqlite3* db);
// After the titles: the factoring partners' titles are registered at the bank the partner collects
// through, with the partner as correspondent.
void registraTitulosDosParceiros(sqlite3* db);
// The accounts at Daycoval, Fibra, Sofisa and Safra (banks, agencies, wallets, homologation).
[[nodiscard]] std::span<const ContaDemo> contasDemoDaycoval();
void insereCadastrosDaycoval(sqlite3* db);
// The accounts at the banks with CNAB 400 layouts of their own (registers before the titles, boleto
// messages after them).
[[nodiscard]] std::span<const ContaDemo> contasOutrosBancos();
void insereOutrosBancos(sqlite3* db);
// After the titles: the second Caixa account's titles carry their whole 17-digit nosso número.
void numeraTitulosCaixa(sqlite3* db);
void insereMensagensPaulista(sqlite3* db);
void insereTitulos(sqlite3* db, int titulosPrincipal, ResumoDemo& resumo);
// The titles that show the adding rules, on accounts of their own (11 and 12).
void insereCasosAdicao(sqlite3* db);
// The electronic-invoice XML e-mail of the main Bradesco account: the electronic-document server
// (the stand-in on 127.0.0.1, port kPortaNfeDemo), the account's e-mail settings and its auto-text.
void insereEnvioXml(sqlite3* db);
// The boleto message templates of the Caixa and Sicredi accounts and what their placeholders name.
void insereMensagensBoleto(sqlite3* db);
// The homologation cases: accounts 720 (kind under homologation) and 721 (homologated).
void insereHomologacaoDemo(sqlite3* db);
inline constexpr int kPortaNfeDemo = 18765;
// The PlugBoleto accounts 780 (manual) and 781 (automatic) with remittances ready to send, for the
// PlugBoleto stand-in on 127.0.0.1, port kPortaPlugBoletoDemo.
void inserePlugBoleto(sqlite3* db);
inline constexpr int kPortaPlugBoletoDemo = 18780;
// CNPJ and CPF with their check digits, formatted as the ERP stores them.
[[nodiscard]] std::string cnpj(std::string_view base12);
[[nodiscard]] std::string cpf(std::string_view base9);

}  // namespace quelvora::erp
