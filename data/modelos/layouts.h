/*
 * Describes each table once, as data for X-macros. Every table has a column list, and
 * LUMO_TABELAS_DESCRITAS says whether a model class is generated for it. LUMO_CHAVE_ macros give
 * each primary key as column names, and LUMO_ESTRANGEIRAS lists the master links the engines
 * enforce. A consumer defines C, T or F to take those arguments and expands the lists into
 * properties, registry entries or DDL. Reordering a column list therefore reorders the generated
 * properties and columns together. Each described table has a LUMO_COLUNAS_ and a LUMO_CHAVE_
 * macro named from its prefix and table, and a new table should follow that naming.
 */
#pragma once

// The layout of every table the application creates, reads or writes: one X-macro per table
// listing its columns in table order, C(property, "column name", kind, size, P|X), where
// kind is A (text of at most `size` characters), M (memo), D (date), MO (money), N
// (floating-point number), S (16-bit integer) or I (32-bit integer), and X marks a column that
// the model class leaves out. Columns whose size the suite leaves open are A 60 (M for
// observation texts). Everything else -- the model classes, their property tables, the
// class registry and the DDL of both engines -- is expanded from these lists, so a column is
// described once.
//
// Keep the property identifier equal to NormalizaNome(column): a test walks every table.

#define LUMO_COLUNAS_REC_DUPLIC(C)                                    \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)          \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)                \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)       \
    C(Codigo_do_Documento, "Codigo do Documento", A, 4, P)            \
    C(Tipo_do_Documento, "Tipo do Documento", A, 4, P)                \
    C(Serie_do_Documento, "Serie do Documento", A, 4, P)              \
    C(Numero_do_Documento, "Numero do Documento", A, 10, P)           \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)              \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P)   \
    C(Tipo, "Tipo", A, 1, P)                                          \
    C(Codigo_do_Destinatario, "Codigo do Destinatario", A, 4, P)      \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 20, P)     \
    C(Data_de_Emissao, "Data de Emissao", D, 0, P)                    \
    C(Data_de_Vencimento, "Data de Vencimento", D, 0, P)              \
    C(Data_a_Receber, "Data a Receber", D, 0, P)                      \
    C(Valor_do_Documento, "Valor do Documento", MO, 0, P)             \
    C(Saldo_do_Documento, "Saldo do Documento", MO, 0, P)             \
    C(Valor_do_Desconto, "Valor do Desconto", MO, 0, P)               \
    C(Data_Limite_Desconto, "Data Limite Desconto", D, 0, P)          \
    C(Multa, "Multa", N, 0, P)                                        \
    C(Taxa_de_Juros, "Taxa de Juros", N, 0, P)                        \
    C(Tipo_Taxa_de_Juros, "Tipo Taxa de Juros", A, 1, P)              \
    C(NDias_Taxa_de_Juros, "NDias Taxa de Juros", S, 0, P)            \
    C(Tipo_do_Pagamento, "Tipo do Pagamento", A, 2, P)                \
    C(Descricao_Tipo_Pagamento, "Descricao Tipo Pagamento", A, 20, P) \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                    \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)             \
    C(Documento_no_Banco, "Documento no Banco", A, 20, P)             \
    C(Codigo_do_Representante, "Codigo do Representante", A, 4, P)    \
    C(Nome_Fantasia_Represent, "Nome Fantasia Represent", A, 20, P)   \
    C(Observacoes, "Observacoes", M, 100, P)                          \
    C(Situacao, "Situacao", A, 1, P)                                  \
    C(Numero_Lancamento_Cheque, "Numero Lancamento Cheque", N, 0, P)  \
    C(Razao_Social, "Razao Social", A, 40, P)                         \
    C(Valor_da_Comissao, "Valor da Comissao", MO, 0, P)               \
    C(Saldo_da_Comissao, "Saldo da Comissao", MO, 0, P)               \
    C(Data_de_Entrada, "Data de Entrada", D, 0, P)                    \
    C(Valor_de_Juros, "Valor de Juros", MO, 0, P)                     \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)             \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)       \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                        \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)                 \
    C(Pag_1, "Pag_1", A, 1, P)                                        \
    C(Pag_2, "Pag_2", A, 1, P)                                        \
    C(Pag_3, "Pag_3", A, 1, P)                                        \
    C(Codigo_do_Cobrador, "Codigo do Cobrador", A, 2, P)              \
    C(Descricao_do_Cobrador, "Descricao do Cobrador", A, 30, P)       \
    C(Codigo_Usuario, "Codigo_Usuario", A, 4, P)                      \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                        \
    C(Hora_Inclusao, "Hora_Inclusao", A, 5, P)                        \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)            \
    C(Sistema_Gerador, "Sistema Gerador", A, 2, P)                    \
    C(Tipo_Docto_Gerador, "Tipo Docto Gerador", A, 4, P)              \
    C(Numero_Docto_Gerador, "Numero Docto Gerador", A, 6, P)          \
    C(Sequencia_Gerador, "Sequencia Gerador", A, 2, P)                \
    C(Documento_Referente, "Documento Referente", A, 15, P)           \
    C(Numero_Carregamento_Orig, "Numero_Carregamento_Orig", A, 6, P)  \
    C(Numero_Carregamento_Cheq, "Numero_Carregamento_Cheq", A, 6, P)  \
    C(Seq_Nosso_Numero, "Seq_Nosso_Numero", N, 0, P)                  \
    C(Numero_do_Lote, "Numero_do_Lote", N, 0, P)                      \
    C(Dt_Ultima_Anotacao, "Dt_Ultima_Anotacao", D, 0, P)              \
    C(Numero_Lancamento_Pai, "Numero Lancamento Pai", A, 6, X)        \
    C(TipoMov, "TipoMov", A, 1, X)                                    \
    C(Tem_Rateio, "Tem Rateio", A, 1, X)                              \
    C(Comissao_Estornada, "Comissao_Estornada", A, 1, X)              \
    C(Data_Comissao_Estornada, "Data_Comissao_Estornada", D, 0, X)    \
    C(TaxaComissao, "TaxaComissao", N, 0, X)

// Rows of REC DUPBAIXA are keyed by Numero do Lancamento together with Sequencia da Baixa, which
// is one character of text. One launch can therefore hold only as many rows here as there are
// distinct single characters. LUMO_ESTRANGEIRAS links Numero do Lancamento to REC DUPLIC. A row
// here is refused until the DUPLIC row with that number exists, so the master has to be written
// first. Tem_Rateio is a model property here, although REC DUPLIC marks its own Tem Rateio column
// X.
#define LUMO_COLUNAS_REC_DUPBAIXA(C)                                   \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)           \
    C(Sequencia_da_Baixa, "Sequencia da Baixa", A, 1, P)               \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)                 \
    C(Data_do_Pagamento, "Data do Pagamento", D, 0, P)                 \
    C(Valor_do_Recebimento, "Valor do Recebimento", MO, 0, P)          \
    C(Valor_do_Juros, "Valor do Juros", MO, 0, P)                      \
    C(Valor_do_Desconto, "Valor do Desconto", MO, 0, P)                \
    C(Valor_do_Juros_Devidos, "Valor do Juros Devidos", MO, 0, P)      \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                     \
    C(Tipo_da_Conta, "Tipo da Conta", A, 1, P)                         \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)              \
    C(Lancamento_Conta_Corrente, "Lancamento Conta Corrente", A, 6, P) \
    C(Valor_da_Comissao, "Valor da Comissao", MO, 0, P)                \
    C(Data_Pagamento_Comissao, "Data Pagamento Comissao", D, 0, P)     \
    C(Tipo_da_Baixa, "Tipo da Baixa", A, 10, P)                        \
    C(Observacoes, "Observacoes", M, 70, P)                            \
    C(Codigo_do_Historico, "Codigo do Historico", A, 4, P)             \
    C(Descricao_do_Historico, "Descricao do Historico", A, 70, P)      \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                         \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)                  \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)              \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)        \
    C(Numero_Carregamento, "Numero_Carregamento", A, 6, P)             \
    C(Valor_Dinheiro, "Valor Dinheiro", MO, 0, P)                      \
    C(Valor_Cheque, "Valor Cheque", MO, 0, P)                          \
    C(Valor_Cheque_Pre_Datado, "Valor Cheque Pre_Datado", MO, 0, P)    \
    C(Codigo_Usuario, "Codigo_Usuario", A, 4, P)                       \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                         \
    C(Hora_Inclusao, "Hora_Inclusao", A, 5, P)                         \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)             \
    C(Bx_Sistema_Gerador, "Bx Sistema Gerador", A, 2, P)               \
    C(Bx_Tipo_Docto_Gerador, "Bx Tipo Docto Gerador", A, 4, P)         \
    C(Bx_Numero_Docto_Gerador, "Bx Numero Docto Gerador", A, 6, P)     \
    C(Bx_Sequencia_Gerador, "Bx Sequencia Gerador", A, 2, P)           \
    C(DataEfetivadoBanco, "DataEfetivadoBanco", D, 0, P)               \
    C(Tem_Rateio, "Tem Rateio", A, 1, P)

// Has the same names, kinds and sizes, in the same order, as COR MOVRAT and PAG TITRAT. Its entry
// in LUMO_TABELAS_DESCRITAS is SEMCLASSE, so no TREC_DUPRAT class is registered, and
// RegistroClasses::CriaObjeto with that name throws ErroClasseNaoEncontrada. Its three-column key
// extends the DUPBAIXA key with the S column Sequencia do Rateio. Its declared master link still
// goes to REC DUPLIC by launch number alone.
#define LUMO_COLUNAS_REC_DUPRAT(C)                              \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)    \
    C(Sequencia_da_Baixa, "Sequencia da Baixa", A, 1, P)        \
    C(Sequencia_do_Rateio, "Sequencia do Rateio", S, 0, P)      \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)       \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P) \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                  \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)           \
    C(Porcentagem, "Porcentagem", N, 0, P)                      \
    C(Valor, "Valor", MO, 0, P)

// Keyed by Numero do Lote alone, of kind S. Every column is P, so the model class has one property
// per column, in this order. Numero do Lancamento sits in the middle as plain six-character text
// and is not part of the key. LUMO_ESTRANGEIRAS has no link from REC ALTBOLI to this table, unlike
// ALTTITI to ALTTITC. The engines therefore accept an ALTBOLI item whose lot row is missing.
#define LUMO_COLUNAS_REC_ALTBOLC(C)                                 \
    C(Numero_do_Lote, "Numero do Lote", S, 0, P)                    \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)              \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)     \
    C(Data_da_Operacao, "Data da Operacao", D, 0, P)                \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                  \
    C(Tipo_da_Conta, "Tipo da Conta", A, 1, P)                      \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)           \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)            \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P) \
    C(Multa, "Multa", N, 0, P)                                      \
    C(Taxa_de_Juros, "Taxa de Juros", N, 0, P)                      \
    C(Valor_de_Juros, "Valor de Juros", MO, 0, P)                   \
    C(Tipo_Taxa_de_Juros, "Tipo Taxa de Juros", A, 1, P)            \
    C(NDias_Taxa_de_Juros, "NDias Taxa de Juros", S, 0, P)          \
    C(Valor_Total, "Valor Total", MO, 0, P)                         \
    C(Despesas, "Despesas", MO, 0, P)                               \
    C(Valor_da_Operacao, "Valor da Operacao", MO, 0, P)             \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)        \
    C(Documento_no_Banco, "Documento no Banco", A, 10, P)           \
    C(Codigo_Usuario, "Codigo_Usuario", A, 4, P)                    \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                      \
    C(Hora_Inclusao, "Hora_Inclusao", A, 5, P)                      \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)          \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)           \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)     \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                      \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)               \
    C(Codigo_Empresa_Avalista, "Codigo_Empresa_Avalista", A, 4, P)  \
    C(Razao_Social_Avalista, "Razao Social_Avalista", A, 40, P)

// Keyed by Numero do Lote plus Numero do Item (S). One lot can hold items with distinct item
// numbers, but the same item number cannot appear twice in a lot. Up to Descricao CCusto it has
// the same column names, in the same order, as REC ALTTITI. It then adds emission, document value,
// Seq_Nosso_Numero and discount columns. Multa and Taxa de Juros are N and Valor de Juros is MO.
// The model classes carry both kinds in Decimal4, so a rate keeps at most four decimal places.
#define LUMO_COLUNAS_REC_ALTBOLI(C)                                 \
    C(Numero_do_Lote, "Numero do Lote", N, 0, P)                    \
    C(Numero_do_Item, "Numero do Item", S, 0, P)                    \
    C(Codigo_do_Documento, "Codigo do Documento", A, 4, P)          \
    C(Tipo_do_Documento, "Tipo do Documento", A, 4, P)              \
    C(Serie_do_Documento, "Serie do Documento", A, 4, P)            \
    C(Numero_do_Documento, "Numero do Documento", A, 10, P)         \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)        \
    C(Tipo, "Tipo", A, 1, P)                                        \
    C(Codigo_do_Destinatario, "Codigo do Destinatario", A, 4, P)    \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 20, P)   \
    C(Razao_Social, "Razao Social", A, 40, P)                       \
    C(Saldo_do_Documento, "Saldo do Documento", MO, 0, P)           \
    C(Data_de_Vencimento, "Data de Vencimento", D, 0, P)            \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                  \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)           \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)              \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)     \
    C(Data_da_Operacao, "Data da Operacao", D, 0, P)                \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)            \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P) \
    C(Multa, "Multa", N, 0, P)                                      \
    C(Taxa_de_Juros, "Taxa de Juros", N, 0, P)                      \
    C(Valor_de_Juros, "Valor de Juros", MO, 0, P)                   \
    C(Tipo_Taxa_de_Juros, "Tipo Taxa de Juros", A, 1, P)            \
    C(NDias_Taxa_de_Juros, "NDias Taxa de Juros", S, 0, P)          \
    C(Documento_no_Banco, "Documento no Banco", A, 20, P)           \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)           \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)     \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                      \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)               \
    C(Data_de_Emissao, "Data de Emissao", D, 0, P)                  \
    C(Valor_do_Documento, "Valor do Documento", MO, 0, P)           \
    C(Seq_Nosso_Numero, "Seq_Nosso_Numero", N, 0, P)                \
    C(Valor_do_Desconto, "Valor do Desconto", MO, 0, P)             \
    C(Data_Limite_Desconto, "Data Limite Desconto", D, 0, P)

// Repeats the REC ALTBOLC columns in the same order, sizes included, then adds the Cobrador code
// and description. It ends with Sistema Gerador marked X. That column stays in the table
// description, but the model class has no property for it. FindProp("Sistema_Gerador") therefore
// returns nullptr, and the typed getters and setters throw ErroModelo. Numero do Lote is the key
// and is the master column that REC ALTTITI rows point to.
#define LUMO_COLUNAS_REC_ALTTITC(C)                                 \
    C(Numero_do_Lote, "Numero do Lote", S, 0, P)                    \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)              \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)     \
    C(Data_da_Operacao, "Data da Operacao", D, 0, P)                \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                  \
    C(Tipo_da_Conta, "Tipo da Conta", A, 1, P)                      \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)           \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)            \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P) \
    C(Multa, "Multa", N, 0, P)                                      \
    C(Taxa_de_Juros, "Taxa de Juros", N, 0, P)                      \
    C(Valor_de_Juros, "Valor de Juros", MO, 0, P)                   \
    C(Tipo_Taxa_de_Juros, "Tipo Taxa de Juros", A, 1, P)            \
    C(NDias_Taxa_de_Juros, "NDias Taxa de Juros", S, 0, P)          \
    C(Valor_Total, "Valor Total", MO, 0, P)                         \
    C(Despesas, "Despesas", MO, 0, P)                               \
    C(Valor_da_Operacao, "Valor da Operacao", MO, 0, P)             \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)        \
    C(Documento_no_Banco, "Documento no Banco", A, 10, P)           \
    C(Codigo_Usuario, "Codigo_Usuario", A, 4, P)                    \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                      \
    C(Hora_Inclusao, "Hora_Inclusao", A, 5, P)                      \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)          \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)           \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)     \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                      \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)               \
    C(Codigo_Empresa_Avalista, "Codigo_Empresa_Avalista", A, 4, P)  \
    C(Razao_Social_Avalista, "Razao Social_Avalista", A, 40, P)     \
    C(Codigo_do_Cobrador, "Codigo do Cobrador", A, 2, P)            \
    C(Descricao_do_Cobrador, "Descricao do Cobrador", A, 30, P)     \
    C(Sistema_Gerador, "Sistema Gerador", A, 2, X)

// Keyed by Numero do Lote and Numero do Item, both S. LUMO_ESTRANGEIRAS ties Numero do Lote to REC
// ALTTITC, so every item needs its lot header to exist first. Deleting or renumbering that header
// is refused by the engines while items still refer to it. All columns are P, ending with the
// Cobrador pair, which this table shares with ALTTITC.
#define LUMO_COLUNAS_REC_ALTTITI(C)                                 \
    C(Numero_do_Lote, "Numero do Lote", S, 0, P)                    \
    C(Numero_do_Item, "Numero do Item", S, 0, P)                    \
    C(Codigo_do_Documento, "Codigo do Documento", A, 4, P)          \
    C(Tipo_do_Documento, "Tipo do Documento", A, 4, P)              \
    C(Serie_do_Documento, "Serie do Documento", A, 4, P)            \
    C(Numero_do_Documento, "Numero do Documento", A, 10, P)         \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)        \
    C(Tipo, "Tipo", A, 1, P)                                        \
    C(Codigo_do_Destinatario, "Codigo do Destinatario", A, 4, P)    \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 20, P)   \
    C(Razao_Social, "Razao Social", A, 40, P)                       \
    C(Saldo_do_Documento, "Saldo do Documento", MO, 0, P)           \
    C(Data_de_Vencimento, "Data de Vencimento", D, 0, P)            \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                  \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)           \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)              \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)     \
    C(Data_da_Operacao, "Data da Operacao", D, 0, P)                \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)            \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P) \
    C(Multa, "Multa", N, 0, P)                                      \
    C(Taxa_de_Juros, "Taxa de Juros", N, 0, P)                      \
    C(Valor_de_Juros, "Valor de Juros", MO, 0, P)                   \
    C(Tipo_Taxa_de_Juros, "Tipo Taxa de Juros", A, 1, P)            \
    C(NDias_Taxa_de_Juros, "NDias Taxa de Juros", S, 0, P)          \
    C(Documento_no_Banco, "Documento no Banco", A, 20, P)           \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)           \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)     \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                      \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)               \
    C(Codigo_do_Cobrador, "Codigo do Cobrador", A, 2, P)            \
    C(Descricao_do_Cobrador, "Descricao do Cobrador", A, 30, P)

// Keyed by Id_Cedente, an N column. It is the master of REC CONFBOL, whose Id_Cedente must match a
// row here, so a CEDENTE row must exist before a CONFBOL row can point to it. The Banco column is
// also N, not text. Address and document columns are fixed-width text; CNPJCPF and
// CNPJCPF_Avalista are both A 18.
#define LUMO_COLUNAS_REC_CEDENTE(C)                     \
    C(Id_Cedente, "Id_Cedente", N, 0, P)                \
    C(Nome, "Nome", A, 40, P)                           \
    C(Agencia, "Agencia", A, 4, P)                      \
    C(AgenciaDigito, "AgenciaDigito", A, 1, P)          \
    C(Conta, "Conta", A, 11, P)                         \
    C(ContaDigito, "ContaDigito", A, 2, P)              \
    C(CNPJCPF, "CNPJCPF", A, 18, P)                     \
    C(Tipo_Pessoa, "Tipo Pessoa", A, 1, P)              \
    C(Logradouro, "Logradouro", A, 40, P)               \
    C(Numero, "Numero", A, 6, P)                        \
    C(Complemento, "Complemento", A, 20, P)             \
    C(Bairro, "Bairro", A, 20, P)                       \
    C(Cidade, "Cidade", A, 20, P)                       \
    C(UF, "UF", A, 2, P)                                \
    C(Cep, "Cep", A, 10, P)                             \
    C(Banco, "Banco", N, 0, P)                          \
    C(CodigoTransmissao, "CodigoTransmissao", A, 20, P) \
    C(NomeAvalista, "NomeAvalista", A, 40, P)           \
    C(CNPJCPF_Avalista, "CNPJCPF_Avalista", A, 18, P)   \
    C(Tipo_Pessoa_Avalista, "Tipo_Pessoa_Avalista", A, 1, P)

// Keyed by Id_Confbol (N), with Id_Cedente linking each row to REC CEDENTE. The X columns are not
// all at the end: Outras_Despesas precedes Local_Arq_Retorno, which is P, and the rest of the list
// after it is X. In the model class's property list, Local_Arq_Retorno comes right after Layout.
// Property positions therefore differ from column positions, so code should address properties by
// name. Mensagem through Mensagem6 are six A 80 columns.
#define LUMO_COLUNAS_REC_CONFBOL(C)                                   \
    C(Id_Confbol, "Id_Confbol", N, 0, P)                              \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                    \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)              \
    C(Carteira, "Carteira", A, 3, P)                                  \
    C(Convenio, "Convenio", A, 9, P)                                  \
    C(Sigla_da_Especie, "Sigla da Especie", A, 5, P)                  \
    C(Codigo_da_Especie, "Codigo da Especie", A, 2, P)                \
    C(Aceite, "Aceite", A, 1, P)                                      \
    C(Valor_Juros_por_Dia, "Valor Juros por Dia", MO, 0, P)           \
    C(NDias_Protestar, "NDias Protestar", A, 2, P)                    \
    C(NDias_Devolver, "NDias Devolver", A, 2, P)                      \
    C(Impressao_pelo_Banco, "Impressao pelo Banco", A, 1, P)          \
    C(Modalidade, "Modalidade", A, 5, P)                              \
    C(Mensagem, "Mensagem", A, 80, P)                                 \
    C(Mensagem2, "Mensagem2", A, 80, P)                               \
    C(Mensagem3, "Mensagem3", A, 80, P)                               \
    C(Mensagem4, "Mensagem4", A, 80, P)                               \
    C(Mensagem5, "Mensagem5", A, 80, P)                               \
    C(Mensagem6, "Mensagem6", A, 80, P)                               \
    C(Banco, "Banco", N, 0, P)                                        \
    C(Proximo_Nosso_Numero, "Proximo Nosso Numero", N, 0, P)          \
    C(Juros_Mora, "Juros Mora", A, 5, P)                              \
    C(Id_Cedente, "Id_Cedente", N, 0, P)                              \
    C(Codigo_do_Cedente, "Codigo do Cedente", A, 20, P)               \
    C(Codigo_Transmissao, "Codigo Transmissao", A, 6, P)              \
    C(Proximo_Numero_Remessa, "Proximo Numero Remessa", N, 0, P)      \
    C(Modo_teste, "Modo teste", A, 1, P)                              \
    C(Layout, "Layout", S, 0, P)                                      \
    C(Outras_Despesas, "Outras_Despesas", MO, 0, X)                   \
    C(Local_Arq_Retorno, "Local_Arq_Retorno", A, 100, P)              \
    C(Script_Impressao, "Script_Impressao", A, 10, X)                 \
    C(Numero_Layout_Arquivo, "Numero_Layout_Arquivo", A, 3, X)        \
    C(Numero_Layout_Lote, "Numero_Layout_Lote", A, 3, X)              \
    C(TitSimpDesc_PlConta, "TitSimpDesc_PlConta", A, 13, X)           \
    C(TitSimpDesc_PlContaJuros, "TitSimpDesc_PlContaJuros", A, 13, X) \
    C(TitDesc_NaoPg_Conta, "TitDesc_NaoPg_Conta", A, 4, X)            \
    C(TitDesc_NaoPg_Carteira, "TitDesc_NaoPg_Carteira", A, 1, X)      \
    C(TitDesc_NaoPg_PlConta, "TitDesc_NaoPg_PlConta", A, 13, X)       \
    C(TitDesc_NaoPg_PlContaDeb, "TitDesc_NaoPg_PlContaDeb", A, 13, X) \
    C(TitSimp_NaoPg_Conta, "TitSimp_NaoPg_Conta", A, 4, X)            \
    C(TitSimp_NaoPg_Carteira, "TitSimp_NaoPg_Carteira", A, 1, X)      \
    C(TitSimples_NaoPg_PlConta, "TitSimples_NaoPg_PlConta", A, 13, X)

// Keyed by Codigo_Empresa. Its columns are spelled with underscores, unlike the "Codigo da
// Empresa" of most tables, and key and link lists must quote this spelling exactly. The last five
// columns are X, so the model class stops at Bloqueia_Anotacao. "Saldo Gera Novo Lancament" is the
// one name here with blanks. Its property is Saldo_Gera_Novo_Lancament, in line with one
// underscore per blank.
#define LUMO_COLUNAS_REC_P_DUPLIC(C)                                   \
    C(Codigo_Empresa, "Codigo_Empresa", A, 4, P)                       \
    C(Utiliza_Juros_Devido, "Utiliza_Juros_Devido", A, 1, P)           \
    C(Utiliza_Comissao, "Utiliza_Comissao", A, 1, P)                   \
    C(Utiliza_Num_Carregamento, "Utiliza_Num_Carregamento", A, 1, P)   \
    C(Utiliza_Formas_Receber, "Utiliza_Formas_Receber", A, 1, P)       \
    C(Historico_Default, "Historico_Default", A, 4, P)                 \
    C(Plano_Conta_AVista, "Plano_Conta_AVista", A, 13, P)              \
    C(Plano_Conta_APrazo, "Plano_Conta_APrazo", A, 13, P)              \
    C(Impressao_Recibo, "Impressao_Recibo", A, 8, P)                   \
    C(Comissao_Juros_Descto, "Comissao_Juros_Descto", A, 1, P)         \
    C(Cta_Baixa_Igual_Lancto, "Cta_Baixa_Igual_Lancto", A, 1, P)       \
    C(Codigo_Conta_Caixa, "Codigo_Conta_Caixa", A, 4, P)               \
    C(Plano_Conta_DCC, "Plano_Conta_DCC", A, 13, P)                    \
    C(Bloqueia_Anotacao, "Bloqueia_Anotacao", A, 1, P)                 \
    C(Bloqueia_Altera_Baixa, "Bloqueia_Altera_Baixa", A, 1, X)         \
    C(Saldo_Gera_Novo_Lancament, "Saldo Gera Novo Lancament", A, 1, X) \
    C(Plano_Conta_Debito, "Plano_Conta_Debito", A, 13, X)              \
    C(Plano_Conta_Credito, "Plano_Conta_Credito", A, 13, X)            \
    C(Plano_Conta_GCredito, "Plano_Conta_GCredito", A, 13, X)

// Three columns, keyed by the one-character Tipo de Lancamento. That allows at most one row per
// distinct character. CAD TPLANC starts with the same three columns, names and sizes, in the same
// order.
#define LUMO_COLUNAS_REC_TPCART(C)                                  \
    C(Tipo_de_Lancamento, "Tipo de Lancamento", A, 1, P)            \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P) \
    C(Conta_Contabil, "Conta Contabil", A, 15, P)

// Has no primary key: LUMO_CHAVE_REC_RM_1401 is nullptr. Its text columns are A 60, which the
// header rule uses for sizes the suite leaves open; that is not a measured width. Valor is N
// rather than MO, and Data is the only date. Codigo da Empresa here is 60 characters wide, while
// most tables use four, so a value copied in from elsewhere always fits.
#define LUMO_COLUNAS_REC_RM_1401(C)                               \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 60, P)           \
    C(TpDocto, "TpDocto", A, 60, P)                               \
    C(Numero_Ordem, "Numero Ordem", A, 60, P)                     \
    C(Numero_Banco, "Numero Banco", A, 60, P)                     \
    C(Numero_Documento_Banco, "Numero Documento Banco", A, 60, P) \
    C(Uso_Empresa, "Uso Empresa", A, 60, P)                       \
    C(Valor, "Valor", N, 0, P)                                    \
    C(Data, "Data", D, 0, P)                                      \
    C(Tipo_Movimento, "Tipo Movimento", A, 60, P)                 \
    C(Operacao, "Operacao", A, 60, P)                             \
    C(Sacado, "Sacado", A, 60, P)                                 \
    C(Codigo_do_Representante, "Codigo do Representante", A, 60, P)

// Keyed by Numero do Lancamento. Data Competencia and Tem Rateio close the list as X, so the model
// class has no property for either. "Cheque Pre-Datado" and "Data Cheque Pre-Datado" are the
// hyphenated column names. Their properties follow the one-underscore-per-character pattern,
// becoming Cheque_Pre_Datado and Data_Cheque_Pre_Datado. The _Trf columns describe a second
// account and company beside the row's own. Sequencia Gerador is A 1 here, while REC DUPLIC gives
// the column of that name A 2.
#define LUMO_COLUNAS_COR_MOVCONT(C)                                     \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)            \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                      \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)                  \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)         \
    C(Tipo_da_Conta, "Tipo da Conta", A, 1, P)                          \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)               \
    C(Tipo_de_Operacao, "Tipo de Operacao", A, 2, P)                    \
    C(Descricao_Operacao, "Descricao Operacao", A, 20, P)               \
    C(Tipo_Movimento, "Tipo Movimento", A, 2, P)                        \
    C(Data, "Data", D, 0, P)                                            \
    C(Valor, "Valor", MO, 0, P)                                         \
    C(Valor_do_Desconto, "Valor do Desconto", MO, 0, P)                 \
    C(Valor_do_Juros, "Valor do Juros", MO, 0, P)                       \
    C(Numero_do_Cheque, "Numero do Cheque", A, 11, P)                   \
    C(Codigo_do_Documento, "Codigo do Documento", A, 4, P)              \
    C(Tipo_do_Documento, "Tipo do Documento", A, 4, P)                  \
    C(Serie_do_Documento, "Serie do Documento", A, 4, P)                \
    C(Numero_do_Documento, "Numero do Documento", A, 10, P)             \
    C(Codigo_do_Historico, "Codigo do Historico", A, 4, P)              \
    C(Descricao_do_Historico, "Descricao do Historico", A, 70, P)       \
    C(Sistema_Gerador, "Sistema Gerador", A, 2, P)                      \
    C(Empresa_Gerador, "Empresa Gerador", A, 4, P)                      \
    C(Lancamento_Gerador, "Lancamento Gerador", A, 6, P)                \
    C(Sequencia_Gerador, "Sequencia Gerador", A, 1, P)                  \
    C(Tipo, "Tipo", A, 1, P)                                            \
    C(Codigo_do_EmitDest, "Codigo do EmitDest", A, 4, P)                \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 20, P)       \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)                \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P)     \
    C(Codigo_da_Conta_Trf, "Codigo da Conta Trf", A, 4, P)              \
    C(Tipo_da_Conta_Trf, "Tipo da Conta Trf", A, 1, P)                  \
    C(Descricao_da_Conta_Trf, "Descricao da Conta Trf", A, 30, P)       \
    C(Codigo_da_Empresa_Trf, "Codigo da Empresa Trf", A, 4, P)          \
    C(Nome_Fantasia_Empresa_Trf, "Nome Fantasia Empresa Trf", A, 20, P) \
    C(Data_Cheque_Descontado, "Data Cheque Descontado", D, 0, P)        \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                          \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)                   \
    C(Cheque_Pre_Datado, "Cheque Pre-Datado", A, 1, P)                  \
    C(Data_Cheque_Pre_Datado, "Data Cheque Pre-Datado", D, 0, P)        \
    C(Serie_do_Cheque, "Serie do Cheque", A, 6, P)                      \
    C(Razao_Social, "Razao Social", A, 40, P)                           \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)               \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)         \
    C(Codigo_Usuario, "Codigo_Usuario", A, 4, P)                        \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                          \
    C(Hora_Inclusao, "Hora_Inclusao", A, 5, P)                          \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)              \
    C(Codigo_Transacao_Banco, "Codigo_Transacao_Banco", A, 20, P)       \
    C(Data_Competencia, "Data Competencia", D, 0, X)                    \
    C(Tem_Rateio, "Tem Rateio", A, 1, X)

// Keyed by Codigo da Conta, Ano Referencia and Mes Referencia, all text (A 4, A 4 and A 2). Text
// keys compare character by character. A month stored as "3" and one stored as "03" are therefore
// different rows, and writers must pad the same way for lookups to match. Saldo Inicial, Entradas
// and Saidas are MO, held exactly to four places.
#define LUMO_COLUNAS_COR_SALDCONT(C)               \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P) \
    C(Ano_Referencia, "Ano Referencia", A, 4, P)   \
    C(Mes_Referencia, "Mes Referencia", A, 2, P)   \
    C(Saldo_Inicial, "Saldo Inicial", MO, 0, P)    \
    C(Entradas, "Entradas", MO, 0, P)              \
    C(Saidas, "Saidas", MO, 0, P)

// Keyed by Codigo da Conta. The CC_ columns are fifteen-character texts. Two of them show how
// symbols become identifiers. "CC Cheques Emitidos/NApre" gives CC_Cheques_Emitidos_NApre. "CC
// Cheques p/ Caixa" gives CC_Cheques_p__Caixa, with a double underscore, because the slash and the
// blank after it each become one underscore. Numero da Agencia and Convenio are X, so the model
// class ends at Codigo_Plano_Conta_SDI.
#define LUMO_COLUNAS_COR_CONTA(C)                                       \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                      \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)                  \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)         \
    C(Tipo_da_Conta, "Tipo da Conta", A, 1, P)                          \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)               \
    C(Conta_Contabil, "Conta Contabil", A, 15, P)                       \
    C(CC_Titulos_Descontados, "CC Titulos Descontados", A, 15, P)       \
    C(CC_Cheques_em_Transito, "CC Cheques em Transito", A, 15, P)       \
    C(CC_Depositos_Bloqueados, "CC Depositos Bloqueados", A, 15, P)     \
    C(CC_Adiantamento_Bordero, "CC Adiantamento Bordero", A, 15, P)     \
    C(CC_Deposito_Efetuado, "CC Deposito Efetuado", A, 15, P)           \
    C(CC_Aplicacoes_Financeiras, "CC Aplicacoes Financeiras", A, 15, P) \
    C(CC_Poupanca, "CC Poupanca", A, 15, P)                             \
    C(CC_Bancos_com_Emprestimo, "CC Bancos com Emprestimo", A, 15, P)   \
    C(CC_Emprestimos_Bancarios, "CC Emprestimos Bancarios", A, 15, P)   \
    C(CC_Cheques_a_Apresentar, "CC Cheques a Apresentar", A, 15, P)     \
    C(CC_Cheques_Emitidos_NApre, "CC Cheques Emitidos/NApre", A, 15, P) \
    C(CC_Cheques_p__Caixa, "CC Cheques p/ Caixa", A, 15, P)             \
    C(CC_Troco_de_Cheque, "CC Troco de Cheque", A, 15, P)               \
    C(CC_Bancos_com_Garantia, "CC Bancos com Garantia", A, 15, P)       \
    C(Credito, "Credito", MO, 0, P)                                     \
    C(Nome_do_Banco, "Nome do Banco", A, 40, P)                         \
    C(Numero_da_Conta, "Numero da Conta", A, 10, P)                     \
    C(Numero_do_Banco, "Numero do Banco", A, 4, P)                      \
    C(Limite_Cheque_Descontado, "Limite Cheque Descontado", MO, 0, P)   \
    C(NDias_Compensacao_ChqDesc, "NDias Compensacao ChqDesc", S, 0, P)  \
    C(Codigo_Plano_Conta_SDI, "Codigo Plano_Conta SDI", A, 13, P)       \
    C(Numero_da_Agencia, "Numero da Agencia", A, 10, X)                 \
    C(Convenio, "Convenio", A, 12, X)

// Keyed by "Codigo Plano_Conta", a name mixing a blank and an underscore. Its property is
// Codigo_Plano_Conta. Conta Contabil is A 30 here, against A 15 or A 10 in several other tables.
// Inativo, DRConta_Codigo, DRConta_Descricao and TipoEntradaSaida are X, so the model class stops
// at Tipo_Custo.
#define LUMO_COLUNAS_COR_PLCONTAS(C)                            \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)       \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P) \
    C(Conta_Contabil, "Conta Contabil", A, 30, P)               \
    C(Codigo_do_Historico, "Codigo do Historico", A, 4, P)      \
    C(Tipo_de_Conta, "Tipo de Conta", A, 1, P)                  \
    C(Tipo_Custo, "Tipo_Custo", A, 1, P)                        \
    C(Inativo, "Inativo", A, 1, X)                              \
    C(DRConta_Codigo, "DRConta_Codigo", A, 6, X)                \
    C(DRConta_Descricao, "DRConta_Descricao", A, 60, X)         \
    C(TipoEntradaSaida, "TipoEntradaSaida", A, 1, X)

// Four columns, keyed by the seven-character "Codigo CCusto". Many other tables copy this code and
// its 25-character description. LUMO_ESTRANGEIRAS has no link to this table, so those copies are
// not checked against it by the engines.
#define LUMO_COLUNAS_COR_CCUSTO(C)                    \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)        \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P) \
    C(Conta_Contabil, "Conta Contabil", A, 10, P)     \
    C(Tipo_de_Conta, "Tipo de Conta", A, 1, P)

// Has the same layout as REC DUPRAT and PAG TITRAT, including the three-column key. It is
// SEMCLASSE, so it gets no registered model class. Unlike both of those tables, it has no entry in
// LUMO_ESTRANGEIRAS, so its launch number is not tied to any master row by the engines.
#define LUMO_COLUNAS_COR_MOVRAT(C)                              \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)    \
    C(Sequencia_da_Baixa, "Sequencia da Baixa", A, 1, P)        \
    C(Sequencia_do_Rateio, "Sequencia do Rateio", S, 0, P)      \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)       \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P) \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                  \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)           \
    C(Porcentagem, "Porcentagem", N, 0, P)                      \
    C(Valor, "Valor", MO, 0, P)

// SEMCLASSE, keyed by Codigo_Empresa, with underscores like REC P_DUPLIC. Some column names mix a
// blank and underscores, such as "Codigo PlContas_J_APagar". Key and link lists must quote such
// names exactly as written here.
#define LUMO_COLUNAS_COR_P_CXBCO(C)                                   \
    C(Codigo_Empresa, "Codigo_Empresa", A, 4, P)                      \
    C(Utiliza_Titulo_Credito, "Utiliza_Titulo_Credito", A, 1, P)      \
    C(Impressao_Recibo, "Impressao_Recibo", A, 8, P)                  \
    C(Impressao_Relacao, "Impressao_Relacao", A, 8, P)                \
    C(Codigo_PlContas_J_APagar, "Codigo PlContas_J_APagar", A, 13, P) \
    C(Codigo_PlContas_D_APagar, "Codigo PlContas_D_APagar", A, 13, P) \
    C(Codigo_PlContas_J_AReceb, "Codigo PlContas_J_AReceb", A, 13, P) \
    C(Codigo_PlContas_D_AReceb, "Codigo PlContas_D_AReceb", A, 13, P)

// Keyed by Numero do Lancamento; it is the master of PAG TITBAIXA and PAG TITRAT through that
// column. Its columns follow the REC DUPLIC pattern with Emitente and Data a Pagar in place of
// Destinatario and Data a Receber. It has four Pag_ flags where DUPLIC has three, and Sequencia
// Gerador is S here rather than text. Tem Rateio and Data de Entrada come last as X.
#define LUMO_COLUNAS_PAG_TITULOS(C)                                   \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)          \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)                \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)       \
    C(Codigo_do_Documento, "Codigo do Documento", A, 4, P)            \
    C(Tipo_do_Documento, "Tipo do Documento", A, 4, P)                \
    C(Serie_do_Documento, "Serie do Documento", A, 4, P)              \
    C(Numero_do_Documento, "Numero do Documento", A, 10, P)           \
    C(Tipo_do_Lancamento, "Tipo do Lancamento", A, 1, P)              \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P)   \
    C(Tipo, "Tipo", A, 1, P)                                          \
    C(Codigo_do_Emitente, "Codigo do Emitente", A, 4, P)              \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 20, P)     \
    C(Data_de_Emissao, "Data de Emissao", D, 0, P)                    \
    C(Data_de_Vencimento, "Data de Vencimento", D, 0, P)              \
    C(Data_a_Pagar, "Data a Pagar", D, 0, P)                          \
    C(Valor_do_Documento, "Valor do Documento", MO, 0, P)             \
    C(Saldo_do_Documento, "Saldo do Documento", MO, 0, P)             \
    C(Valor_do_Desconto, "Valor do Desconto", MO, 0, P)               \
    C(Data_Limite_Desconto, "Data Limite Desconto", D, 0, P)          \
    C(Multa, "Multa", N, 0, P)                                        \
    C(Taxa_de_Juros, "Taxa de Juros", N, 0, P)                        \
    C(Tipo_Taxa_de_Juros, "Tipo Taxa de Juros", A, 1, P)              \
    C(NDias_Taxa_de_Juros, "NDias Taxa de Juros", S, 0, P)            \
    C(Tipo_do_Pagamento, "Tipo do Pagamento", A, 2, P)                \
    C(Descricao_Tipo_Pagamento, "Descricao Tipo Pagamento", A, 20, P) \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                    \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)             \
    C(Observacoes, "Observacoes", M, 100, P)                          \
    C(Situacao, "Situacao", A, 1, P)                                  \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                        \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)                 \
    C(Data_Competencia, "Data Competencia", D, 0, P)                  \
    C(Razao_Social, "Razao Social", A, 40, P)                         \
    C(Valor_de_Juros, "Valor de Juros", MO, 0, P)                     \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)             \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)       \
    C(Pag_1, "Pag_1", A, 1, P)                                        \
    C(Pag_2, "Pag_2", A, 1, P)                                        \
    C(Pag_3, "Pag_3", A, 1, P)                                        \
    C(Pag_4, "Pag_4", A, 1, P)                                        \
    C(Codigo_Usuario, "Codigo_Usuario", A, 4, P)                      \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                        \
    C(Hora_Inclusao, "Hora_Inclusao", A, 5, P)                        \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)            \
    C(Sistema_Gerador, "Sistema Gerador", A, 2, P)                    \
    C(Lancamento_Gerador, "Lancamento Gerador", A, 6, P)              \
    C(Sequencia_Gerador, "Sequencia Gerador", S, 0, P)                \
    C(Documento_Referente, "Documento Referente", A, 15, P)           \
    C(Tem_Rateio, "Tem Rateio", A, 1, X)                              \
    C(Data_de_Entrada, "Data de Entrada", D, 0, X)

// Keyed by Numero do Lancamento plus the one-character Sequencia da Baixa, the same key as REC
// DUPBAIXA. Its launch number must exist in PAG TITULOS before a row is accepted. Compared with
// DUPBAIXA it has cheque columns, Valor do Pagamento in place of Valor do Recebimento, and the
// Operacao and Lancamento type pairs. All columns are P.
#define LUMO_COLUNAS_PAG_TITBAIXA(C)                                   \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)           \
    C(Sequencia_da_Baixa, "Sequencia da Baixa", A, 1, P)               \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)                 \
    C(Data_do_Pagamento, "Data do Pagamento", D, 0, P)                 \
    C(Valor_do_Pagamento, "Valor do Pagamento", MO, 0, P)              \
    C(Valor_do_Juros, "Valor do Juros", MO, 0, P)                      \
    C(Valor_do_Desconto, "Valor do Desconto", MO, 0, P)                \
    C(Valor_do_Juros_nao_Pagos, "Valor do Juros nao Pagos", MO, 0, P)  \
    C(Codigo_da_Conta, "Codigo da Conta", A, 4, P)                     \
    C(Tipo_da_Conta, "Tipo da Conta", A, 1, P)                         \
    C(Descricao_da_Conta, "Descricao da Conta", A, 30, P)              \
    C(Numero_do_Cheque, "Numero do Cheque", A, 11, P)                  \
    C(Lancamento_Conta_Corrente, "Lancamento Conta Corrente", A, 6, P) \
    C(Data_Cheque_Descontado, "Data Cheque Descontado", D, 0, P)       \
    C(Cheque_Pre_Datado, "Cheque Pre-Datado", A, 1, P)                 \
    C(Data_Cheque_Pre_Datado, "Data Cheque Pre-Datado", D, 0, P)       \
    C(Serie_do_Cheque, "Serie do Cheque", A, 6, P)                     \
    C(Tipo_da_Baixa, "Tipo da Baixa", A, 10, P)                        \
    C(Observacoes, "Observacoes", M, 70, P)                            \
    C(Codigo_do_Historico, "Codigo do Historico", A, 4, P)             \
    C(Descricao_do_Historico, "Descricao do Historico", A, 70, P)      \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                         \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)                  \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)              \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)        \
    C(Codigo_Usuario, "Codigo_Usuario", A, 4, P)                       \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                         \
    C(Hora_Inclusao, "Hora_Inclusao", A, 5, P)                         \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)             \
    C(Tipo_de_Operacao, "Tipo de Operacao", A, 2, P)                   \
    C(Descricao_Operacao, "Descricao Operacao", A, 20, P)              \
    C(Tipo_de_Lancamento, "Tipo de Lancamento", A, 1, P)               \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P)    \
    C(Bx_Sistema_Gerador, "Bx Sistema Gerador", A, 2, P)               \
    C(Bx_Tipo_Docto_Gerador, "Bx Tipo Docto Gerador", A, 4, P)         \
    C(Bx_Numero_Docto_Gerador, "Bx Numero Docto Gerador", A, 6, P)     \
    C(Bx_Sequencia_Gerador, "Bx Sequencia Gerador", A, 2, P)           \
    C(Tem_Rateio, "Tem Rateio", A, 1, P)

// Has the same layout and key as REC DUPRAT and COR MOVRAT, but it is listed as CLASSE, so
// TPAG_TITRAT is registered. LUMO_ESTRANGEIRAS ties its launch number to PAG TITULOS. It is not
// tied to PAG TITBAIXA, even though Sequencia da Baixa is part of its key.
#define LUMO_COLUNAS_PAG_TITRAT(C)                              \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 6, P)    \
    C(Sequencia_da_Baixa, "Sequencia da Baixa", A, 1, P)        \
    C(Sequencia_do_Rateio, "Sequencia do Rateio", S, 0, P)      \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)       \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P) \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                  \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)           \
    C(Porcentagem, "Porcentagem", N, 0, P)                      \
    C(Valor, "Valor", MO, 0, P)

// Keyed by the four-character Chapa. Its X columns are in the middle of the list: Codigo da
// Gerencia is followed by the P column Usuario_Balcao, and Conta Padrao by the P column
// Gerencia_Representante. Property indices therefore do not match column indices after either gap,
// so code should address properties by name. Senha is six-character text.
#define LUMO_COLUNAS_CAD_USUARIOS(C)                         \
    C(Chapa, "Chapa", A, 4, P)                               \
    C(Nome, "Nome", A, 30, P)                                \
    C(Senha, "Senha", A, 6, P)                               \
    C(Data_da_senha, "Data da senha", D, 0, P)               \
    C(Nivel_de_Acesso, "Nivel de Acesso", A, 1, P)           \
    C(Modo_Rodape_Menu, "Modo Rodape Menu", A, 1, P)         \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)   \
    C(Data_Ultima_Execucao, "Data_Ultima_Execucao", D, 0, P) \
    C(Tipo_Controle_Dia, "Tipo_Controle_Dia", A, 1, P)       \
    C(Codigo_Representante, "Codigo_Representante", A, 4, P) \
    C(Codigo_da_Gerencia, "Codigo da Gerencia", A, 4, X)     \
    C(Usuario_Balcao, "Usuario_Balcao", A, 1, P)             \
    C(Cod_Empresa, "Cod_Empresa", A, 4, P)                   \
    C(Conta_Padrao, "Conta Padrao", A, 4, X)                 \
    C(Gerencia_Representante, "Gerencia_Representante", A, 60, P)

// Keyed by Codigo da Empresa (A 4). Every column is P, and every column except Atividade, Padrao
// do Sistema and Tributacao_Regime carries an Empresa suffix or infix. Many tables copy the code
// and the 20-character Nome Fantasia Empresa. None of them has a link to this table in
// LUMO_ESTRANGEIRAS.
#define LUMO_COLUNAS_CAD_EMPRESAS(C)                              \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 4, P)            \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 20, P)   \
    C(Razao_Social_Empresa, "Razao Social Empresa", A, 40, P)     \
    C(Endereco_Empresa, "Endereco Empresa", A, 40, P)             \
    C(Bairro_Empresa, "Bairro Empresa", A, 20, P)                 \
    C(CEP_Empresa, "CEP Empresa", A, 10, P)                       \
    C(Cidade_Empresa, "Cidade Empresa", A, 20, P)                 \
    C(UF_Empresa, "UF Empresa", A, 2, P)                          \
    C(CGC_Empresa, "CGC Empresa", A, 18, P)                       \
    C(IE_Empresa, "IE Empresa", A, 15, P)                         \
    C(Telefone_Empresa, "Telefone Empresa", A, 20, P)             \
    C(Telex_Empresa, "Telex Empresa", A, 10, P)                   \
    C(Fax_Empresa, "Fax Empresa", A, 20, P)                       \
    C(Contato_Empresa, "Contato Empresa", A, 20, P)               \
    C(Conta_Contabil_Empresa, "Conta Contabil Empresa", A, 15, P) \
    C(Atividade, "Atividade", A, 10, P)                           \
    C(Tipo_da_Empresa, "Tipo da Empresa", A, 20, P)               \
    C(Padrao_do_Sistema, "Padrao do Sistema", A, 1, P)            \
    C(Tributacao_Regime, "Tributacao_Regime", A, 20, P)

// Keyed by the four-character Codigo, and the master of CAD DESTMAIL. Taxa_Desconto Permitido is
// N, Km Frete is S, and the two dates are D; everything else is fixed-width text. Chapa and Nome
// appear as plain copies sized like CAD USUARIOS. Dia_Vencimento_Notinha, NIRE and Data_Inativo
// come last as X. The separate Inativo flag stays P.
#define LUMO_COLUNAS_CAD_DESTINAT(C)                                  \
    C(Codigo, "Codigo", A, 4, P)                                      \
    C(Tipo, "Tipo", A, 1, P)                                          \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 20, P)     \
    C(Razao_Social, "Razao Social", A, 40, P)                         \
    C(Endereco, "Endereco", A, 40, P)                                 \
    C(Bairro, "Bairro", A, 20, P)                                     \
    C(CEP, "CEP", A, 10, P)                                           \
    C(Cidade, "Cidade", A, 20, P)                                     \
    C(UF, "UF", A, 2, P)                                              \
    C(CGC, "CGC", A, 18, P)                                           \
    C(IE, "IE", A, 15, P)                                             \
    C(Telefone, "Telefone", A, 20, P)                                 \
    C(Telex, "Telex", A, 10, P)                                       \
    C(Fax, "Fax", A, 20, P)                                           \
    C(Contato, "Contato", A, 20, P)                                   \
    C(Conta_Contabil, "Conta Contabil", A, 30, P)                     \
    C(Codigo_do_Representante, "Codigo do Representante", A, 4, P)    \
    C(Nome_Fantasia_Represent, "Nome Fantasia Represent", A, 20, P)   \
    C(Flag1, "Flag1", A, 1, P)                                        \
    C(Flag2, "Flag2", A, 1, P)                                        \
    C(Flag3, "Flag3", A, 1, P)                                        \
    C(Codigo_Atividade, "Codigo Atividade", A, 4, P)                  \
    C(Descricao_Atividade, "Descricao Atividade", A, 20, P)           \
    C(Codigo_da_Transportadora, "Codigo da Transportadora", A, 4, P)  \
    C(Nome_Fantasia_Transport, "Nome Fantasia Transport", A, 20, P)   \
    C(Situacao_do_Cliente, "Situacao do Cliente", A, 10, P)           \
    C(Codigo_da_Area, "Codigo da Area", A, 2, P)                      \
    C(Descricao_da_Area, "Descricao da Area", A, 20, P)               \
    C(Tipo_Assistencia, "Tipo Assistencia", A, 15, P)                 \
    C(Tipo_Pessoa, "Tipo Pessoa", A, 10, P)                           \
    C(Consumidor_Final, "Consumidor Final", A, 1, P)                  \
    C(Km_Frete, "Km Frete", S, 0, P)                                  \
    C(Tipo_de_Lancamento, "Tipo de Lancamento", A, 1, P)              \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P)   \
    C(Codigo_CCusto, "Codigo CCusto", A, 7, P)                        \
    C(Descricao_CCusto, "Descricao CCusto", A, 25, P)                 \
    C(Endereco_Eletronico, "Endereco_Eletronico", A, 70, P)           \
    C(Pagina_Web, "Pagina_Web", A, 70, P)                             \
    C(Data_Cadastro, "Data_Cadastro", D, 0, P)                        \
    C(Codigo_do_Cobrador, "Codigo do Cobrador", A, 2, P)              \
    C(Descricao_do_Cobrador, "Descricao do Cobrador", A, 30, P)       \
    C(Inativo, "Inativo", A, 1, P)                                    \
    C(Codigo_Plano_Conta, "Codigo Plano_Conta", A, 13, P)             \
    C(Descricao_Plano_Conta, "Descricao Plano_Conta", A, 48, P)       \
    C(Pais, "Pais", A, 20, P)                                         \
    C(Data_da_Manutencao, "Data da Manutencao", D, 0, P)              \
    C(Hora_da_Manutencao, "Hora da Manutencao", A, 5, P)              \
    C(Chapa, "Chapa", A, 4, P)                                        \
    C(Nome, "Nome", A, 30, P)                                         \
    C(Codigo_da_Rota, "Codigo da Rota", A, 4, P)                      \
    C(Descricao_da_Rota, "Descricao da Rota", A, 20, P)               \
    C(Codigo_Transp_Redespacho, "Codigo Transp_Redespacho", A, 4, P)  \
    C(Nome_Fantasia_Redespacho, "Nome Fantasia Redespacho", A, 20, P) \
    C(IM, "IM", A, 15, P)                                             \
    C(SAPI_ME_EPP, "SAPI_ME_EPP", A, 1, P)                            \
    C(SAPI_Beneficio_Fiscal, "SAPI_Beneficio Fiscal", A, 1, P)        \
    C(Taxa_Desconto_Permitido, "Taxa_Desconto Permitido", N, 0, P)    \
    C(Celular, "Celular", A, 20, P)                                   \
    C(RG, "RG", A, 15, P)                                             \
    C(IE_ST, "IE_ST", A, 14, P)                                       \
    C(CNAE, "CNAE", A, 7, P)                                          \
    C(ISUFRAMA, "ISUFRAMA", A, 9, P)                                  \
    C(Contrato_OS, "Contrato_OS", A, 10, P)                           \
    C(Regime_Tributario, "Regime_Tributario", A, 20, P)               \
    C(CondPagto_Cliente, "CondPagto Cliente", A, 2, P)                \
    C(Descricao_CP_Cliente, "Descricao CP Cliente", A, 20, P)         \
    C(Forma_Pagamento_Cliente, "Forma Pagamento Cliente", A, 2, P)    \
    C(Descricao_FP_Cliente, "Descricao FP Cliente", A, 20, P)         \
    C(Dia_Vencimento_Notinha, "Dia_Vencimento_Notinha", A, 2, X)      \
    C(NIRE, "NIRE", A, 15, X)                                         \
    C(Data_Inativo, "Data_Inativo", D, 0, X)

// Keyed by Codigo. Every column is A 60, the size the header gives to widths the suite leaves
// open, so these are not measured limits. No link to CAD DESTINAT is listed. A row here can
// therefore exist without a matching destinatario row, as far as the engines are concerned.
#define LUMO_COLUNAS_CAD_END_COB(C)                           \
    C(Codigo, "Codigo", A, 60, P)                             \
    C(Endereco_de_Entrega, "Endereco de Entrega", A, 60, P)   \
    C(Bairro_de_Entrega, "Bairro de Entrega", A, 60, P)       \
    C(CEP_de_Entrega, "CEP de Entrega", A, 60, P)             \
    C(Cidade_de_Entrega, "Cidade de Entrega", A, 60, P)       \
    C(UF_de_Entrega, "UF de Entrega", A, 60, P)               \
    C(Endereco_de_Cobranca, "Endereco de Cobranca", A, 60, P) \
    C(Bairro_de_Cobranca, "Bairro de Cobranca", A, 60, P)     \
    C(CEP_de_Cobranca, "CEP de Cobranca", A, 60, P)           \
    C(Cidade_de_Cobranca, "Cidade de Cobranca", A, 60, P)     \
    C(UF_de_Cobranca, "UF de Cobranca", A, 60, P)

// Keyed by the city and state text pair, Cidade plus UF, both open-sized A 60. The same city name
// under two UF values makes two rows. Codigo_Cidade is N, while Codigo_UF and Codigo_Pais are I,
// which is 32-bit integer.
#define LUMO_COLUNAS_CAD_CIDADES(C)            \
    C(Cidade, "Cidade", A, 60, P)              \
    C(UF, "UF", A, 60, P)                      \
    C(Pais, "Pais", A, 60, P)                  \
    C(Codigo_Cidade, "Codigo_Cidade", N, 0, P) \
    C(Codigo_UF, "Codigo_UF", I, 0, P)         \
    C(Codigo_Pais, "Codigo_Pais", I, 0, P)

// Keyed by the two-character Tipo do Pagamento. Plano de Conta and Codigo_FP_CFE are X, so the
// model class ends at Utiliza_LumoPedidos. Flags such as Utiliza_ECF are single characters of
// text, not booleans.
#define LUMO_COLUNAS_CAD_TPPAGTO(C)                                   \
    C(Tipo_do_Pagamento, "Tipo do Pagamento", A, 2, P)                \
    C(Descricao_Tipo_Pagamento, "Descricao Tipo Pagamento", A, 20, P) \
    C(Utiliza_ECF, "Utiliza_ECF", A, 1, P)                            \
    C(Codigo_Avanco, "Codigo_Avanco", A, 4, P)                        \
    C(Utiliza_LumoPedidos, "Utiliza_LumoPedidos", A, 1, P)            \
    C(Plano_de_Conta, "Plano de Conta", A, 13, X)                     \
    C(Codigo_FP_CFE, "Codigo_FP_CFE", A, 2, X)

// Keyed by Codigo do Documento alone. Tipo, Serie and SubSerie are plain columns, so two rows with
// the same code but different series collide on the key. The Sintegra_ columns mix an underscore
// and a blank in their names. OpModulo and Inativa Documento come last as X.
#define LUMO_COLUNAS_CAD_TPDOCTOS(C)                               \
    C(Codigo_do_Documento, "Codigo do Documento", A, 4, P)         \
    C(Tipo_do_Documento, "Tipo do Documento", A, 4, P)             \
    C(Serie_do_Documento, "Serie do Documento", A, 4, P)           \
    C(SubSerie_do_Documento, "SubSerie do Documento", A, 2, P)     \
    C(Modelo_do_Documento, "Modelo do Documento", A, 2, P)         \
    C(Descricao_do_Documento, "Descricao do Documento", A, 40, P)  \
    C(Conta_Contabil, "Conta Contabil", A, 15, P)                  \
    C(Sintegra_Modelo_Docto, "Sintegra_Modelo Docto", A, 2, P)     \
    C(Sintegra_Tipo_Docto, "Sintegra_Tipo Docto", A, 4, P)         \
    C(Sintegra_Serie_Docto, "Sintegra_Serie Docto", A, 4, P)       \
    C(Sintegra_SubSerie_Docto, "Sintegra_SubSerie Docto", A, 2, P) \
    C(OpModulo, "OpModulo", A, 20, X)                              \
    C(Inativa_Documento, "Inativa Documento", A, 1, X)

// Keyed by the one-character Tipo de Lancamento. The first three columns repeat REC TPCART
// exactly, then three 30-character OpTpOper_ texts follow.
#define LUMO_COLUNAS_CAD_TPLANC(C)                                  \
    C(Tipo_de_Lancamento, "Tipo de Lancamento", A, 1, P)            \
    C(Descricao_do_Lancamento, "Descricao do Lancamento", A, 20, P) \
    C(Conta_Contabil, "Conta Contabil", A, 15, P)                   \
    C(OpTpOper_Bco, "OpTpOper_Bco", A, 30, P)                       \
    C(OpTpOper_Cxa, "OpTpOper_Cxa", A, 30, P)                       \
    C(OpTpOper_Apl, "OpTpOper_Apl", A, 30, P)

// Four text columns, keyed by the two-character Tipo de Operacao. Tables such as COR MOVCONT and
// PAG TITBAIXA copy this code and its description.
#define LUMO_COLUNAS_CAD_TPOPERAC(C)                      \
    C(Tipo_de_Operacao, "Tipo de Operacao", A, 2, P)      \
    C(Descricao_Operacao, "Descricao Operacao", A, 20, P) \
    C(Tipo_Movimento, "Tipo Movimento", A, 2, P)          \
    C(OpConta, "OpConta", A, 5, P)

// Has no primary key (LUMO_CHAVE_CAD_P_DEST is nullptr). Every column is open-sized A 60 and uses
// underscores, so each property name equals its column name.
#define LUMO_COLUNAS_CAD_P_DEST(C)                                \
    C(Utiliza_CGC_Cliente, "Utiliza_CGC_Cliente", A, 60, P)       \
    C(Utiliza_CGC_Fornecedor, "Utiliza_CGC_Fornecedor", A, 60, P) \
    C(Reutiliza_Cod, "Reutiliza_Cod", A, 60, P)                   \
    C(Fornecedor_Inicial, "Fornecedor_Inicial", A, 60, P)         \
    C(Fornecedor_Final, "Fornecedor_Final", A, 60, P)             \
    C(Outros_Inicial, "Outros_Inicial", A, 60, P)                 \
    C(Outros_Final, "Outros_Final", A, 60, P)                     \
    C(Cliente_Inicial, "Cliente_Inicial", A, 60, P)               \
    C(Cliente_Final, "Cliente_Final", A, 60, P)                   \
    C(Utiliza_Autorizacao, "Utiliza_Autorizacao", A, 60, P)       \
    C(Script_Impressao, "Script_Impressao", A, 60, P)

// Keyed by Codigo, the same four-character code that keys CAD DESTINAT, but no link is listed.
// Value columns are MO, counters and day counts such as Maior Atraso are S, and the dates are D.
// The remaining single-letter and two-letter codes are stored as short text.
#define LUMO_COLUNAS_CAD_FICHACLI(C)                                   \
    C(Codigo, "Codigo", A, 4, P)                                       \
    C(Maior_Fatura, "Maior Fatura", MO, 0, P)                          \
    C(Data_da_Maior_Fatura, "Data da Maior Fatura", D, 0, P)           \
    C(Maior_Atraso, "Maior Atraso", S, 0, P)                           \
    C(Data_do_Maior_Atraso, "Data do Maior Atraso", D, 0, P)           \
    C(Numero_de_Atrasos, "Numero de Atrasos", S, 0, P)                 \
    C(Data_da_Primeira_Compra, "Data da Primeira Compra", D, 0, P)     \
    C(Valor_da_Primeira_Compra, "Valor da Primeira Compra", MO, 0, P)  \
    C(Data_da_Ultima_Compra, "Data da Ultima Compra", D, 0, P)         \
    C(Valor_da_Ultima_Compra, "Valor da Ultima Compra", MO, 0, P)      \
    C(Limite_de_Credito, "Limite de Credito", MO, 0, P)                \
    C(Data_Limite_de_Credito, "Data Limite de Credito", D, 0, P)       \
    C(Valor_do_Maior_Atraso, "Valor do Maior Atraso", MO, 0, P)        \
    C(Data_Maior_Acumulo, "Data Maior Acumulo", D, 0, P)               \
    C(Valor_Maior_Acumulo, "Valor Maior Acumulo", MO, 0, P)            \
    C(Codigo_Empresa_Sindicato, "Codigo Empresa Sindicato", A, 20, P)  \
    C(Saldo_do_Limite, "Saldo do Limite", MO, 0, P)                    \
    C(Pontualidade_Atraso, "Pontualidade_Atraso", A, 2, P)             \
    C(Tipos_Negociacao, "Tipos_Negociacao", A, 2, P)                   \
    C(Tipos_Credito, "Tipos_Credito", A, 2, P)                         \
    C(Situacao_Cliente, "Situacao_Cliente", A, 2, P)                   \
    C(Data_Cadastro, "Data_Cadastro", D, 0, P)                         \
    C(Conceito, "Conceito", A, 2, P)                                   \
    C(Ocorrencia, "Ocorrencia", A, 2, P)                               \
    C(Dispensa_Aviso_Automatico, "Dispensa Aviso Automatico", A, 1, P) \
    C(Maximo_Dias_Atraso, "Maximo Dias Atraso", S, 0, P)               \
    C(Data_Ultima_Consulta, "Data_Ultima_Consulta", D, 0, P)           \
    C(Situacao_Consulta, "Situacao_Consulta", A, 10, P)                \
    C(Protocolo_Obs_Consulta, "Protocolo_Obs_Consulta", A, 20, P)      \
    C(Data_Consulta_Sintegra, "Data_Consulta_Sintegra", D, 0, P)       \
    C(Sit_Consulta_Sintegra, "Sit_Consulta_Sintegra", A, 14, P)

// Keyed by Numero_Controle_Dia, spelled with underscores in both the column and the key.
// Observacao is a memo of size 70. Hora is five-character text, not a D column. Only Data holds a
// date.
#define LUMO_COLUNAS_CAD_CONTRDIA(C)                           \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 6, P)     \
    C(Chapa, "Chapa", A, 4, P)                                 \
    C(Nome, "Nome", A, 30, P)                                  \
    C(Data, "Data", D, 0, P)                                   \
    C(Hora, "Hora", A, 5, P)                                   \
    C(Situacao_Controle_Dia, "Situacao_Controle_Dia", A, 1, P) \
    C(Observacao, "Observacao", M, 70, P)                      \
    C(Modulo, "Modulo", A, 15, P)

// SEMCLASSE, keyed by Codigo plus EmailTipo, so a destinatario can have one address per
// two-character type. LUMO_ESTRANGEIRAS requires Codigo to exist in CAD DESTINAT. Deleting a
// destinatario that still has rows here is refused.
#define LUMO_COLUNAS_CAD_DESTMAIL(C)   \
    C(Codigo, "Codigo", A, 4, P)       \
    C(EmailTipo, "EmailTipo", A, 2, P) \
    C(Email, "Email", A, 100, P)       \
    C(EmailIdentificacao, "EmailIdentificacao", A, 20, P)

// Keyed by Numero do Lancamento. Every text column is open-sized A 60, and the single memo,
// Observacao, is M with size 0. All money-like figures (Valor_, Aliquota, Comissao) are N rather
// than MO. The dates are Data de Emissao, Data de Entrada and Data_Inclusao. Hora_Inclusao is
// text.
#define LUMO_COLUNAS_EST_NOTAEC(C)                                      \
    C(Numero_do_Lancamento, "Numero do Lancamento", A, 60, P)           \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 60, P)                 \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 60, P)         \
    C(Tipo, "Tipo", A, 60, P)                                           \
    C(Codigo, "Codigo", A, 60, P)                                       \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 60, P)       \
    C(Tipo_Pessoa, "Tipo Pessoa", A, 60, P)                             \
    C(Razao_Social, "Razao Social", A, 60, P)                           \
    C(Cidade, "Cidade", A, 60, P)                                       \
    C(UF, "UF", A, 60, P)                                               \
    C(Aliquota_de_ICMS, "Aliquota de ICMS", N, 0, P)                    \
    C(CGC, "CGC", A, 60, P)                                             \
    C(Numero_do_Documento, "Numero do Documento", A, 60, P)             \
    C(Codigo_do_Documento, "Codigo do Documento", A, 60, P)             \
    C(Tipo_do_Documento, "Tipo do Documento", A, 60, P)                 \
    C(Serie_do_Documento, "Serie do Documento", A, 60, P)               \
    C(Tipo_de_Operacao, "Tipo de Operacao", A, 60, P)                   \
    C(Descricao_da_Operacao, "Descricao da Operacao", A, 60, P)         \
    C(CFO, "CFO", A, 60, P)                                             \
    C(Data_de_Emissao, "Data de Emissao", D, 0, P)                      \
    C(Data_de_Entrada, "Data de Entrada", D, 0, P)                      \
    C(Numero_da_OC, "Numero da OC", A, 60, P)                           \
    C(Tipo_de_Pagamento, "Tipo de Pagamento", A, 60, P)                 \
    C(Descricao_Tipo_Pagamento, "Descricao Tipo Pagamento", A, 60, P)   \
    C(Codigo_do_Representante, "Codigo do Representante", A, 60, P)     \
    C(Nome_Fantasia_Represent, "Nome Fantasia Represent", A, 60, P)     \
    C(Comissao_do_Representante, "Comissao do Representante", N, 0, P)  \
    C(Valor_Mercadoria, "Valor Mercadoria", N, 0, P)                    \
    C(Valor_Servico, "Valor Servico", N, 0, P)                          \
    C(Valor_Desconto, "Valor Desconto", N, 0, P)                        \
    C(Valor_Mercadoria_Liquido, "Valor Mercadoria Liquido", N, 0, P)    \
    C(Valor_BCICMS, "Valor BCICMS", N, 0, P)                            \
    C(Valor_ICMS, "Valor ICMS", N, 0, P)                                \
    C(Valor_IPI, "Valor IPI", N, 0, P)                                  \
    C(Valor_Nota_Fiscal, "Valor Nota Fiscal", N, 0, P)                  \
    C(Valor_Despesas_Acessorias, "Valor Despesas Acessorias", N, 0, P)  \
    C(Valor_Substituicao_ICMS, "Valor Substituicao ICMS", N, 0, P)      \
    C(Valor_Acrescimos_Desctos, "Valor Acrescimos_Desctos", N, 0, P)    \
    C(Frete_Incluso_na_Nota, "Frete Incluso na Nota", A, 60, P)         \
    C(Valor_do_Frete, "Valor do Frete", N, 0, P)                        \
    C(Valor_ICMS_Frete, "Valor ICMS Frete", N, 0, P)                    \
    C(Natureza_do_Frete, "Natureza do Frete", A, 60, P)                 \
    C(Valor_do_Seguro, "Valor do Seguro", N, 0, P)                      \
    C(Numero_Nota_Original, "Numero Nota Original", A, 60, P)           \
    C(Serie_Nota_Original, "Serie Nota Original", A, 60, P)             \
    C(Codigo_da_Tabela, "Codigo da Tabela", A, 60, P)                   \
    C(Sistema_Gerador, "Sistema Gerador", A, 60, P)                     \
    C(Valor_BCSubstituicao_ICMS, "Valor BCSubstituicao ICMS", N, 0, P)  \
    C(Soma_Itens_Substituicao, "Soma Itens Substituicao", N, 0, P)      \
    C(ICMS_sobre_Total_NF, "ICMS sobre Total NF", A, 60, P)             \
    C(Numero_da_OC_Link, "Numero da OC Link", A, 60, P)                 \
    C(Numero_Carregamento, "Numero_Carregamento", A, 60, P)             \
    C(Codigo_Usuario, "Codigo_Usuario", A, 60, P)                       \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                          \
    C(Hora_Inclusao, "Hora_Inclusao", A, 60, P)                         \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 60, P)             \
    C(Tipo_CTR, "Tipo CTR", A, 60, P)                                   \
    C(Recolhimento_Substituicao, "Recolhimento Substituicao", A, 60, P) \
    C(BC_Substituicao_Destinat, "BC Substituicao Destinat", N, 0, P)    \
    C(Vr_Substituicao_Destinat, "Vr Substituicao Destinat", N, 0, P)    \
    C(Observacao, "Observacao", M, 0, P)                                \
    C(Chave_Acesso_NFe, "Chave_Acesso_NFe", A, 60, P)                   \
    C(Modo_Sistema, "Modo_Sistema", A, 60, P)                           \
    C(Valor_BCISSQN, "Valor BCISSQN", N, 0, P)                          \
    C(Valor_ISSQN, "Valor ISSQN", N, 0, P)                              \
    C(Flag, "Flag", A, 60, P)

// Keyed by Numero da OF. Text columns are open-sized A 60, and Observacao na Nota Fiscal is the
// memo. Amounts, rates and weights are N. Numero de Parcelas, Numero de Volumes and Numero Ordem
// de Volumes are I. Both Valor do Desconto and Valor Desconto are separate N columns. Entrega,
// billing and transport address groups repeat the destinatario fields with a suffix.
#define LUMO_COLUNAS_VEN_FATURAC(C)                                    \
    C(Numero_da_OF, "Numero da OF", A, 60, P)                          \
    C(Numero_do_Pedido, "Numero do Pedido", A, 60, P)                  \
    C(Numero_do_Orcamento, "Numero do Orcamento", A, 60, P)            \
    C(Codigo_da_Empresa, "Codigo da Empresa", A, 60, P)                \
    C(Nome_Fantasia_Empresa, "Nome Fantasia Empresa", A, 60, P)        \
    C(Data_de_Emissao, "Data de Emissao", D, 0, P)                     \
    C(Data_de_Saida, "Data de Saida", D, 0, P)                         \
    C(Hora_de_Saida, "Hora de Saida", A, 60, P)                        \
    C(Tipo, "Tipo", A, 60, P)                                          \
    C(Codigo, "Codigo", A, 60, P)                                      \
    C(Nome_Fantasia_EmitDest, "Nome Fantasia EmitDest", A, 60, P)      \
    C(Tipo_Pessoa, "Tipo Pessoa", A, 60, P)                            \
    C(Consumidor_Final, "Consumidor Final", A, 60, P)                  \
    C(Razao_Social, "Razao Social", A, 60, P)                          \
    C(Endereco, "Endereco", A, 60, P)                                  \
    C(Bairro, "Bairro", A, 60, P)                                      \
    C(CEP, "CEP", A, 60, P)                                            \
    C(Cidade, "Cidade", A, 60, P)                                      \
    C(UF, "UF", A, 60, P)                                              \
    C(Aliquota_de_ICMS, "Aliquota de ICMS", N, 0, P)                   \
    C(CGC, "CGC", A, 60, P)                                            \
    C(IE, "IE", A, 60, P)                                              \
    C(Telefone, "Telefone", A, 60, P)                                  \
    C(Endereco_de_Entrega, "Endereco de Entrega", A, 60, P)            \
    C(Bairro_de_Entrega, "Bairro de Entrega", A, 60, P)                \
    C(CEP_de_Entrega, "CEP de Entrega", A, 60, P)                      \
    C(Cidade_de_Entrega, "Cidade de Entrega", A, 60, P)                \
    C(UF_de_Entrega, "UF de Entrega", A, 60, P)                        \
    C(Endereco_de_Cobranca, "Endereco de Cobranca", A, 60, P)          \
    C(Bairro_de_Cobranca, "Bairro de Cobranca", A, 60, P)              \
    C(CEP_de_Cobranca, "CEP de Cobranca", A, 60, P)                    \
    C(Cidade_de_Cobranca, "Cidade de Cobranca", A, 60, P)              \
    C(UF_de_Cobranca, "UF de Cobranca", A, 60, P)                      \
    C(Codigo_do_Representante, "Codigo do Representante", A, 60, P)    \
    C(Nome_Fantasia_Represent, "Nome Fantasia Represent", A, 60, P)    \
    C(Comissao_do_Representante, "Comissao do Representante", N, 0, P) \
    C(Condicao_de_Pagamento, "Condicao de Pagamento", A, 60, P)        \
    C(Descricao_CondPagto, "Descricao CondPagto", A, 60, P)            \
    C(Numero_de_Parcelas, "Numero de Parcelas", I, 0, P)               \
    C(Tipo_de_Pagamento, "Tipo de Pagamento", A, 60, P)                \
    C(Composicao_de_Dias, "Composicao de Dias", A, 60, P)              \
    C(Forma_de_Pagamento, "Forma de Pagamento", A, 60, P)              \
    C(Codigo_da_Destinacao, "Codigo da Destinacao", A, 60, P)          \
    C(Descricao_da_Destinacao, "Descricao da Destinacao", A, 60, P)    \
    C(CFO, "CFO", A, 60, P)                                            \
    C(Atualiza_Estoque, "Atualiza Estoque", A, 60, P)                  \
    C(Tipo_Movimento_Estoque, "Tipo Movimento Estoque", A, 60, P)      \
    C(Codigo_da_Transportadora, "Codigo da Transportadora", A, 60, P)  \
    C(Nome_Fantasia_Transport, "Nome Fantasia Transport", A, 60, P)    \
    C(Razao_Social_Transport, "Razao Social Transport", A, 60, P)      \
    C(Endereco_Transport, "Endereco Transport", A, 60, P)              \
    C(Bairro_Transport, "Bairro Transport", A, 60, P)                  \
    C(CEP_Transport, "CEP Transport", A, 60, P)                        \
    C(Cidade_Transport, "Cidade Transport", A, 60, P)                  \
    C(UF_Transport, "UF Transport", A, 60, P)                          \
    C(CGC_Transport, "CGC Transport", A, 60, P)                        \
    C(IE_Transport, "IE Transport", A, 60, P)                          \
    C(Codigo_do_Veiculo, "Codigo do Veiculo", A, 60, P)                \
    C(Placa_do_Veiculo, "Placa do Veiculo", A, 60, P)                  \
    C(UF_Veiculo, "UF Veiculo", A, 60, P)                              \
    C(Frete_por_Conta, "Frete por Conta", A, 60, P)                    \
    C(Taxa_de_Desconto, "Taxa de Desconto", N, 0, P)                   \
    C(Valor_do_Desconto, "Valor do Desconto", N, 0, P)                 \
    C(Valor_Mercadoria, "Valor Mercadoria", N, 0, P)                   \
    C(Valor_Servico, "Valor Servico", N, 0, P)                         \
    C(Valor_Desconto, "Valor Desconto", N, 0, P)                       \
    C(Valor_Mercadoria_Liquido, "Valor Mercadoria Liquido", N, 0, P)   \
    C(Valor_BCICMS, "Valor BCICMS", N, 0, P)                           \
    C(Valor_ICMS, "Valor ICMS", N, 0, P)                               \
    C(Valor_IPI, "Valor IPI", N, 0, P)                                 \
    C(Valor_ISSQN, "Valor ISSQN", N, 0, P)                             \
    C(Valor_IR, "Valor IR", N, 0, P)                                   \
    C(Valor_INSS, "Valor INSS", N, 0, P)                               \
    C(Valor_Nota_Fiscal, "Valor Nota Fiscal", N, 0, P)                 \
    C(Valor_Despesas_Acessorias, "Valor Despesas Acessorias", N, 0, P) \
    C(Valor_BCSubstituicao_ICMS, "Valor BCSubstituicao ICMS", N, 0, P) \
    C(Valor_Substituicao_ICMS, "Valor Substituicao ICMS", N, 0, P)     \
    C(Frete_Incluso_na_Nota, "Frete Incluso na Nota", A, 60, P)        \
    C(Aliquota_BCFrete_Nota, "Aliquota BCFrete Nota", N, 0, P)         \
    C(Valor_do_Frete, "Valor do Frete", N, 0, P)                       \
    C(Aliquota_BCICMS_Frete, "Aliquota BCICMS Frete", N, 0, P)         \
    C(Aliquota_de_ICMS_Frete, "Aliquota de ICMS Frete", N, 0, P)       \
    C(Cfo_Frete, "Cfo Frete", A, 60, P)                                \
    C(Valor_do_Seguro, "Valor do Seguro", N, 0, P)                     \
    C(Marca_dos_Volumes, "Marca dos Volumes", A, 60, P)                \
    C(Numero_de_Volumes, "Numero de Volumes", I, 0, P)                 \
    C(Especie_de_Volumes, "Especie de Volumes", A, 60, P)              \
    C(Peso_Bruto, "Peso Bruto", N, 0, P)                               \
    C(Peso_Liquido, "Peso Liquido", N, 0, P)                           \
    C(Observacao_na_Nota_Fiscal, "Observacao na Nota Fiscal", M, 0, P) \
    C(Numero_Pedido_Orcamento, "Numero Pedido_Orcamento", A, 60, P)    \
    C(Situacao_do_Pedido, "Situacao do Pedido", A, 60, P)              \
    C(Situacao_do_Orcamento, "Situacao do Orcamento", A, 60, P)        \
    C(Situacao_do_Cliente, "Situacao do Cliente", A, 60, P)            \
    C(Numero_Nota_Original, "Numero Nota Original", A, 60, P)          \
    C(Numero_Nota_Gerada, "Numero Nota Gerada", A, 60, P)              \
    C(Codigo_da_Tabela, "Codigo da Tabela", A, 60, P)                  \
    C(Numero_Lancamento_Cheque, "Numero Lancamento Cheque", A, 60, P)  \
    C(Sistema_Gerador, "Sistema Gerador", A, 60, P)                    \
    C(Origem_do_Pedido, "Origem do Pedido", A, 60, P)                  \
    C(Numero_Ordem_de_Volumes, "Numero Ordem de Volumes", I, 0, P)     \
    C(Numero_Carregamento, "Numero_Carregamento", A, 60, P)            \
    C(Entrega, "Entrega", A, 60, P)                                    \
    C(Nome_do_Autorizado, "Nome do Autorizado", A, 60, P)              \
    C(CPF_do_Autorizado, "CPF do Autorizado", A, 60, P)                \
    C(Data_da_Autorizacao, "Data da Autorizacao", D, 0, P)             \
    C(Codigo_Usuario, "Codigo_Usuario", A, 60, P)                      \
    C(Data_Inclusao, "Data_Inclusao", D, 0, P)                         \
    C(Hora_Inclusao, "Hora_Inclusao", A, 60, P)                        \
    C(Numero_Controle_Dia, "Numero_Controle_Dia", A, 60, P)            \
    C(Docto_Nota_Gerada, "Docto Nota Gerada", A, 60, P)                \
    C(Serie_Nota_Gerada, "Serie Nota Gerada", A, 60, P)                \
    C(Valor_II, "Valor II", N, 0, P)                                   \
    C(Valor_PIS, "Valor PIS", N, 0, P)                                 \
    C(Valor_COFINS, "Valor COFINS", N, 0, P)                           \
    C(RNTC_Veiculo, "RNTC Veiculo", A, 60, P)                          \
    C(ISUFRAMA, "ISUFRAMA", A, 60, P)                                  \
    C(Valor_BCISSQN, "Valor BCISSQN", N, 0, P)

// Keyed by Chapa plus NConexao (S), so one badge can have several rows with distinct connection
// numbers. Hora and Hora_Rotina are five-character text beside the D columns Data and Data_Rotina.
// Rotina is A 100.
#define LUMO_COLUNAS_CAD_LOGNET(C)                       \
    C(Chapa, "Chapa", A, 4, P)                           \
    C(NConexao, "NConexao", S, 0, P)                     \
    C(Nome, "Nome", A, 30, P)                            \
    C(Estacao, "Estacao", A, 20, P)                      \
    C(Login, "Login", A, 14, P)                          \
    C(Data, "Data", D, 0, P)                             \
    C(Hora, "Hora", A, 5, P)                             \
    C(Avisar_Supervisor, "Avisar_Supervisor", A, 1, P)   \
    C(Supervisor_Avisado, "Supervisor_Avisado", A, 1, P) \
    C(Data_Rotina, "Data_Rotina", D, 0, P)               \
    C(Hora_Rotina, "Hora_Rotina", A, 5, P)               \
    C(Rotina, "Rotina", A, 100, P)

// This program's own table, beside the suite's users: per badge the salted slow hash of the
// password, the suite digest it was made from (a password changed by another program of the
// suite changes the digest and retires the hash), and the run of wrong passwords.
#define LUMO_COLUNAS_CAD_SENHA_LUMO(C)                 \
    C(Chapa, "Chapa", A, 4, P)                         \
    C(Hash, "Hash", A, 128, P)                         \
    C(Digesto, "Digesto", A, 6, P)                     \
    C(Data_da_senha, "Data da senha", D, 0, P)         \
    C(Falhas, "Falhas", I, 0, P)                       \
    C(Ultima_Falha, "Ultima_Falha", A, 19, P)          \
    C(Estacao_Falha, "Estacao_Falha", A, 40, P)

// Only the column the application reads is known.
#define LUMO_COLUNAS_CAD_SYSTABLE(C) C(Codigo_do_Cliente, "Codigo do Cliente", A, 4, P)

// Only the columns of the family picker are known.
#define LUMO_COLUNAS_EST_FAMILIA(C)                    \
    C(Codigo_da_Familia, "Codigo da Familia", A, 4, P) \
    C(Descricao_da_Familia, "Descricao da Familia", A, 30, P)

// The described tables: T(prefix, table, CLASSE|SEMCLASSE). SEMCLASSE tables live in an alias
// of the suite but outside the table catalogue, so they have no model class.
#define LUMO_TABELAS_DESCRITAS(T) \
    T(REC, DUPLIC, CLASSE)        \
    T(REC, DUPBAIXA, CLASSE)      \
    T(REC, DUPRAT, SEMCLASSE)     \
    T(REC, ALTBOLC, CLASSE)       \
    T(REC, ALTBOLI, CLASSE)       \
    T(REC, ALTTITC, CLASSE)       \
    T(REC, ALTTITI, CLASSE)       \
    T(REC, CEDENTE, CLASSE)       \
    T(REC, CONFBOL, CLASSE)       \
    T(REC, P_DUPLIC, CLASSE)      \
    T(REC, TPCART, CLASSE)        \
    T(REC, RM_1401, CLASSE)       \
    T(COR, MOVCONT, CLASSE)       \
    T(COR, SALDCONT, CLASSE)      \
    T(COR, CONTA, CLASSE)         \
    T(COR, PLCONTAS, CLASSE)      \
    T(COR, CCUSTO, CLASSE)        \
    T(COR, MOVRAT, SEMCLASSE)     \
    T(COR, P_CXBCO, SEMCLASSE)    \
    T(PAG, TITULOS, CLASSE)       \
    T(PAG, TITBAIXA, CLASSE)      \
    T(PAG, TITRAT, CLASSE)        \
    T(CAD, USUARIOS, CLASSE)      \
    T(CAD, EMPRESAS, CLASSE)      \
    T(CAD, DESTINAT, CLASSE)      \
    T(CAD, END_COB, CLASSE)       \
    T(CAD, CIDADES, CLASSE)       \
    T(CAD, TPPAGTO, CLASSE)       \
    T(CAD, TPDOCTOS, CLASSE)      \
    T(CAD, TPLANC, CLASSE)        \
    T(CAD, TPOPERAC, CLASSE)      \
    T(CAD, P_DEST, CLASSE)        \
    T(CAD, FICHACLI, CLASSE)      \
    T(CAD, CONTRDIA, CLASSE)      \
    T(CAD, DESTMAIL, SEMCLASSE)   \
    T(EST, NOTAEC, CLASSE)        \
    T(VEN, FATURAC, CLASSE)       \
    T(CAD, LOGNET, CLASSE)        \
    T(CAD, SYSTABLE, SEMCLASSE)   \
    T(CAD, SENHA_LUMO, SEMCLASSE) \
    T(EST, FAMILIA, CLASSE)

// Primary key of each described table, in key order (nullptr: no key).
#define LUMO_CHAVE_REC_DUPLIC "Numero do Lancamento"
// Each key macro expands to a comma-separated list of string literals, so it yields several
// arguments wherever it is expanded. The names are column names with their blanks, not property
// identifiers, and must match the table's C() entries exactly. These keys are separate from
// TCampoModel::Chave, which the model classes leave false.
#define LUMO_CHAVE_REC_DUPBAIXA "Numero do Lancamento", "Sequencia da Baixa"
// A three-column key: launch, one-character baixa sequence and S rateio sequence. Its first two
// columns repeat the DUPBAIXA key.
#define LUMO_CHAVE_REC_DUPRAT "Numero do Lancamento", "Sequencia da Baixa", "Sequencia do Rateio"
// A single-column key on the S lot number. REC ALTBOLI rows carry the same lot number, but no link
// to this table is listed.
#define LUMO_CHAVE_REC_ALTBOLC "Numero do Lote"
// The lot and item pair. The same item number may recur under different lots.
#define LUMO_CHAVE_REC_ALTBOLI "Numero do Lote", "Numero do Item"
// A single-column key, and the column that REC ALTTITI's master link points to.
#define LUMO_CHAVE_REC_ALTTITC "Numero do Lote"
// The same pair as ALTBOLI. LUMO_ESTRANGEIRAS ties the first column of this key to REC ALTTITC.
#define LUMO_CHAVE_REC_ALTTITI "Numero do Lote", "Numero do Item"
// The N identifier that REC CONFBOL rows reference.
#define LUMO_CHAVE_REC_CEDENTE "Id_Cedente"
// The N identifier of the configuration row. Id_Cedente is not part of this key, so several rows
// may point to one cedente.
#define LUMO_CHAVE_REC_CONFBOL "Id_Confbol"
// Spelled with underscores, matching this table's own column name rather than "Codigo da Empresa".
#define LUMO_CHAVE_REC_P_DUPLIC "Codigo_Empresa"
// The one-character type, shared in name and size with CAD TPLANC's key.
#define LUMO_CHAVE_REC_TPCART "Tipo de Lancamento"
// No key: the list is a single nullptr. A consumer must test for it before treating the first
// element as a column name.
#define LUMO_CHAVE_REC_RM_1401 nullptr
// Same launch-number key as REC DUPLIC and PAG TITULOS, but no table links to this one.
#define LUMO_CHAVE_COR_MOVCONT "Numero do Lancamento"
// Account, year and month, all text. A month written "3" and one written "03" give different keys.
#define LUMO_CHAVE_COR_SALDCONT "Codigo da Conta", "Ano Referencia", "Mes Referencia"
// The four-character account code on its own.
#define LUMO_CHAVE_COR_CONTA "Codigo da Conta"
// The name mixes a blank and an underscore. Its property identifier is Codigo_Plano_Conta.
#define LUMO_CHAVE_COR_PLCONTAS "Codigo Plano_Conta"
// The seven-character cost-centre code.
#define LUMO_CHAVE_COR_CCUSTO "Codigo CCusto"
// Identical to the REC DUPRAT and PAG TITRAT keys.
#define LUMO_CHAVE_COR_MOVRAT "Numero do Lancamento", "Sequencia da Baixa", "Sequencia do Rateio"
// Underscore spelling, like REC P_DUPLIC.
#define LUMO_CHAVE_COR_P_CXBCO "Codigo_Empresa"
// The master column for PAG TITBAIXA and PAG TITRAT.
#define LUMO_CHAVE_PAG_TITULOS "Numero do Lancamento"
// The same pair as REC DUPBAIXA. The launch part must exist in PAG TITULOS.
#define LUMO_CHAVE_PAG_TITBAIXA "Numero do Lancamento", "Sequencia da Baixa"
// Extends the TITBAIXA key with the S rateio sequence.
#define LUMO_CHAVE_PAG_TITRAT "Numero do Lancamento", "Sequencia da Baixa", "Sequencia do Rateio"
// The four-character badge, one row per badge.
#define LUMO_CHAVE_CAD_USUARIOS "Chapa"
// The four-character company code.
#define LUMO_CHAVE_CAD_EMPRESAS "Codigo da Empresa"
// The four-character code that CAD DESTMAIL links to.
#define LUMO_CHAVE_CAD_DESTINAT "Codigo"
// The same code column name as CAD DESTINAT, but here it is an open-sized text, and no link is
// listed.
#define LUMO_CHAVE_CAD_END_COB "Codigo"
// City and UF together. Neither column alone is unique.
#define LUMO_CHAVE_CAD_CIDADES "Cidade", "UF"
// The two-character payment type.
#define LUMO_CHAVE_CAD_TPPAGTO "Tipo do Pagamento"
// The code only: rows differing just in Tipo or Serie collide.
#define LUMO_CHAVE_CAD_TPDOCTOS "Codigo do Documento"
// The same one-character key as REC TPCART.
#define LUMO_CHAVE_CAD_TPLANC "Tipo de Lancamento"
// The two-character operation type.
#define LUMO_CHAVE_CAD_TPOPERAC "Tipo de Operacao"
// No key (nullptr), like REC RM_1401.
#define LUMO_CHAVE_CAD_P_DEST nullptr
// The same four-character code that keys CAD DESTINAT.
#define LUMO_CHAVE_CAD_FICHACLI "Codigo"
// Quoted with underscores, exactly as the column is named.
#define LUMO_CHAVE_CAD_CONTRDIA "Numero_Controle_Dia"
// Code plus two-character e-mail type. The code part is the column linked to CAD DESTINAT.
#define LUMO_CHAVE_CAD_DESTMAIL "Codigo", "EmailTipo"
// The launch number, an open-sized A 60 column here.
#define LUMO_CHAVE_EST_NOTAEC "Numero do Lancamento"
// A single open-sized text column.
#define LUMO_CHAVE_VEN_FATURAC "Numero da OF"
// Badge plus the S connection number.
#define LUMO_CHAVE_CAD_LOGNET "Chapa", "NConexao"
// The table's only described column serves as its key.
#define LUMO_CHAVE_CAD_SYSTABLE "Codigo do Cliente"
// One password row per badge, matching the table's own comment.
#define LUMO_CHAVE_CAD_SENHA_LUMO "Chapa"
// The four-character family code.
#define LUMO_CHAVE_EST_FAMILIA "Codigo da Familia"

// Master links that the engines enforce (a row whose master is missing is refused):
// F(prefix, table, "columns", master table, "master columns"), columns separated by ";".
#define LUMO_ESTRANGEIRAS(F)                                                  \
    F(REC, DUPBAIXA, "Numero do Lancamento", DUPLIC, "Numero do Lancamento")  \
    F(REC, DUPRAT, "Numero do Lancamento", DUPLIC, "Numero do Lancamento")    \
    F(REC, ALTTITI, "Numero do Lote", ALTTITC, "Numero do Lote")              \
    F(REC, CONFBOL, "Id_Cedente", CEDENTE, "Id_Cedente")                      \
    F(PAG, TITBAIXA, "Numero do Lancamento", TITULOS, "Numero do Lancamento") \
    F(PAG, TITRAT, "Numero do Lancamento", TITULOS, "Numero do Lancamento")   \
    F(CAD, DESTMAIL, "Codigo", DESTINAT, "Codigo")
