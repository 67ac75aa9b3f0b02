#pragma once

#include <QString>

// The one-letter codes the tables carry. Other programs of the workshop read and
// write the same values, so they never change.
namespace codes {

// Yes/no flags: the program tests for exactly one of these.
inline const QString Sim = QStringLiteral("S");
inline const QString Nao = QStringLiteral("N");

// pedido.tipopedido
namespace tipopedido {
inline const QString Interno = QStringLiteral("I"); // a normal service order
inline const QString Orcamento = QStringLiteral("O");
inline const QString Bonificacao = QStringLiteral("B");
inline const QString Externo = QStringLiteral("E");
inline const QString Cancelado = QStringLiteral("C"); // deleted: never listed
} // namespace tipopedido

// pedido.TipoOS: only service orders are listed, counted and queued
inline const QString OrdemDeServico = QStringLiteral("S");

// pedido.status
namespace status {
inline const QString EmInspecao = QStringLiteral("I");
inline const QString Orcamento = QStringLiteral("O"); // waiting for the customer's approval
inline const QString Aprovado = QStringLiteral("A");
inline const QString AguardandoPecas = QStringLiteral("P");
inline const QString AguardandoRetirada = QStringLiteral("R");
inline const QString Entregue = QStringLiteral("E");
inline const QString GarantiaVencida = QStringLiteral("F"); // treated as closed
} // namespace status

// pedido.StatusServico, written by the workshop floor's program
namespace statusservico {
inline const QString EmServico = QStringLiteral("A");
inline const QString Pausado = QStringLiteral("P");
inline const QString Concluido = QStringLiteral("C");
} // namespace statusservico

// pedido.tipoatendimento
namespace atendimento {
inline const QString Externo = QStringLiteral("E"); // picked up outside
inline const QString Domicilio = QStringLiteral("D");
inline const QString NaOficina = QStringLiteral("I");
} // namespace atendimento

// problemaitens.status
namespace problema {
inline const QString Digitando = QStringLiteral("D");
inline const QString Liberado = QStringLiteral("L"); // released to the workshop
inline const QString EmReparo = QStringLiteral("M");
inline const QString Finalizado = QStringLiteral("F");
} // namespace problema

// solicitacaoitens.status
namespace solicitacao {
inline const QString Pendente = QStringLiteral("P");
inline const QString Aprovada = QStringLiteral("A");
inline const QString Recusada = QStringLiteral("R");
} // namespace solicitacao

// tecnicos.tipo
namespace tecnico {
inline const QString Tecnico = QStringLiteral("T");
inline const QString Orcamentista = QStringLiteral("O");
inline const QString Responsavel = QStringLiteral("R");
} // namespace tecnico

// imprimir.impressao and imprimir.TIPO
namespace impressao {
inline const QString EmGravacao = QStringLiteral("O"); // the job's rows are still being written
inline const QString Liberada = QStringLiteral("N");
inline const QString Cancelamento = QStringLiteral("C"); // a printed line was removed
inline const QString Devolucao = QStringLiteral("T");    // returned by an order deletion
} // namespace impressao

// cadagenda.status
namespace agenda {
inline const QString Aguardando = QStringLiteral("A");
inline const QString Confirmado = QStringLiteral("P");
inline const QString Cancelado = QStringLiteral("F");
} // namespace agenda

// cadprod.revenda: only merchandise has stock
namespace produto {
inline const QString Mercadoria = QStringLiteral("S");
inline const QString Servico = QStringLiteral("N");
} // namespace produto

// cadcliente.tipofj
namespace pessoa {
inline const QString Fisica = QStringLiteral("F");
inline const QString Juridica = QStringLiteral("J");
} // namespace pessoa

// cadmoeda.tipo: the eight payment means the editor lists
namespace moeda {
inline const QString Dinheiro = QStringLiteral("D");
inline const QString Cheque = QStringLiteral("CH");
inline const QString CartaoCredito = QStringLiteral("CC");
inline const QString CartaoDebito = QStringLiteral("CD");
inline const QString Duplicata = QStringLiteral("DS");
inline const QString Promissoria = QStringLiteral("PR");
inline const QString Boleto = QStringLiteral("DB");
inline const QString Pix = QStringLiteral("PX");
} // namespace moeda

} // namespace codes
