-- Secondary indexes for the join and filter columns of the program's statements.
-- Every statement is safe to run again on an installed database.

-- Plate lookups compare plates without their dash. A stored dash-free copy lets them
-- use an index. INVISIBLE keeps it out of "select *" rows.
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS placa_sem_traco VARCHAR(8) AS (REPLACE(placa,'-','')) PERSISTENT INVISIBLE;
-- with the date second, "latest order of this plate" is read straight off the index
CREATE INDEX IF NOT EXISTS idx_pedido_placa_sem_traco ON pedido (placa_sem_traco, dtpedido);

CREATE INDEX IF NOT EXISTS idx_pedido_codcli ON pedido (codcli);
CREATE INDEX IF NOT EXISTS idx_pedido_codfunc ON pedido (codfunc);
CREATE INDEX IF NOT EXISTS idx_pedido_codusur ON pedido (codusur);
CREATE INDEX IF NOT EXISTS idx_pedido_placa ON pedido (placa);
CREATE INDEX IF NOT EXISTS idx_pedido_numchassi_dtpedido ON pedido (numchassi, dtpedido);
CREATE INDEX IF NOT EXISTS idx_pedido_dtpedido ON pedido (dtpedido);
CREATE INDEX IF NOT EXISTS idx_pedido_status ON pedido (status);
CREATE INDEX IF NOT EXISTS idx_pedido_dtfatura ON pedido (dtfatura);
-- budgets are reset to status O each time the order list opens
CREATE INDEX IF NOT EXISTS idx_pedido_tipopedido_status ON pedido (tipopedido, status);
-- the next queue position is the largest Sequencia of the service orders
CREATE INDEX IF NOT EXISTS idx_pedido_tipoos_sequencia ON pedido (TipoOS, Sequencia);
-- the editor sets coo to 0 where it is null every time it opens. Without an
-- index that update scans and locks the whole table
CREATE INDEX IF NOT EXISTS idx_pedido_coo ON pedido (coo);
CREATE INDEX IF NOT EXISTS idx_pedido_codmarca ON pedido (codmarca);

CREATE INDEX IF NOT EXISTS idx_pedidoitens_numped ON pedidoitens (numped);
CREATE INDEX IF NOT EXISTS idx_pedidoitens_codprod ON pedidoitens (codprod);
CREATE INDEX IF NOT EXISTS idx_pedidoitens_codcli ON pedidoitens (codcli);
CREATE INDEX IF NOT EXISTS idx_pedidoitens_codfunc ON pedidoitens (codfunc);
CREATE INDEX IF NOT EXISTS idx_pedidoitens_codproblema ON pedidoitens (codproblema);
CREATE INDEX IF NOT EXISTS idx_pedidoitens_dtpedido ON pedidoitens (dtpedido);

CREATE INDEX IF NOT EXISTS idx_problemaitens_numped ON problemaitens (numped);
CREATE INDEX IF NOT EXISTS idx_problemaitens_codcli ON problemaitens (codcli);
CREATE INDEX IF NOT EXISTS idx_problemaitens_status ON problemaitens (status);

CREATE INDEX IF NOT EXISTS idx_tecnicos_numped_tipo ON tecnicos (numped, tipo);
CREATE INDEX IF NOT EXISTS idx_tecnicos_codfunc ON tecnicos (codfunc);

CREATE INDEX IF NOT EXISTS idx_fotopedido_numped_img ON fotopedido (numped, img);

CREATE INDEX IF NOT EXISTS idx_solicitacaoitens_numped ON solicitacaoitens (numped);
CREATE INDEX IF NOT EXISTS idx_solicitacaoitens_codproblema ON solicitacaoitens (codproblema);
CREATE INDEX IF NOT EXISTS idx_solicitacaoitens_codprod ON solicitacaoitens (codprod);
CREATE INDEX IF NOT EXISTS idx_solicitacaoitens_codusur ON solicitacaoitens (codusur);
CREATE INDEX IF NOT EXISTS idx_solicitacaoitens_status ON solicitacaoitens (status);

CREATE INDEX IF NOT EXISTS idx_liberacoes_codcli_pedido ON liberacoes (CodCli, Pedido);
CREATE INDEX IF NOT EXISTS idx_liberacoes_numpeddestino ON liberacoes (NumPedDestino);
CREATE INDEX IF NOT EXISTS idx_liberacoes_codusur ON liberacoes (CodUsur);

CREATE INDEX IF NOT EXISTS idx_imprimir_numped ON imprimir (numped);
CREATE INDEX IF NOT EXISTS idx_imprimir_codprod ON imprimir (codprod);
CREATE INDEX IF NOT EXISTS idx_imprimir_codproblema ON imprimir (CodProblema);

CREATE INDEX IF NOT EXISTS idx_contasreceber_codcli ON contasreceber (codcli);
CREATE INDEX IF NOT EXISTS idx_contasreceber_numped ON contasreceber (numped);

CREATE INDEX IF NOT EXISTS idx_parcelamento_numped ON parcelamento (numped);

CREATE INDEX IF NOT EXISTS idx_ruptura_numped ON ruptura (NumPed);
CREATE INDEX IF NOT EXISTS idx_ruptura_codprod ON ruptura (CodProd);
CREATE INDEX IF NOT EXISTS idx_ruptura_codcli ON ruptura (CodCli);
CREATE INDEX IF NOT EXISTS idx_ruptura_codusur ON ruptura (CodUsur);

CREATE INDEX IF NOT EXISTS idx_log_sistema_numped ON log_sistema (numped);
CREATE INDEX IF NOT EXISTS idx_log_sistema_codusur ON log_sistema (codusur);

CREATE INDEX IF NOT EXISTS idx_pedidocanc_numped ON pedidocanc (NumPed);
CREATE INDEX IF NOT EXISTS idx_pedidocanc_codprod ON pedidocanc (CodProd);
CREATE INDEX IF NOT EXISTS idx_pedidocanc_codcli ON pedidocanc (CodCli);
CREATE INDEX IF NOT EXISTS idx_pedidocanc_codusur ON pedidocanc (CodUsur);

CREATE INDEX IF NOT EXISTS idx_pedidoexcluido_numped ON pedidoexcluido (numped);

CREATE INDEX IF NOT EXISTS idx_cadusuario_login ON cadusuario (login);
CREATE INDEX IF NOT EXISTS idx_cadusuario_codfunc ON cadusuario (CodFunc);
CREATE INDEX IF NOT EXISTS idx_cadusuario_perfil ON cadusuario (perfil);

CREATE INDEX IF NOT EXISTS idx_cadfunc_nome ON cadfunc (nome);

CREATE INDEX IF NOT EXISTS idx_cadcliente_cliente ON cadcliente (cliente);
CREATE INDEX IF NOT EXISTS idx_cadcliente_cpf ON cadcliente (cpf);
CREATE INDEX IF NOT EXISTS idx_cadcliente_cnpj ON cadcliente (cnpj);

CREATE INDEX IF NOT EXISTS idx_cadprod_descricao ON cadprod (descricao);
CREATE INDEX IF NOT EXISTS idx_cadprod_codsecao ON cadprod (codsecao);
CREATE INDEX IF NOT EXISTS idx_cadprod_codmarca ON cadprod (CodMarca);
CREATE INDEX IF NOT EXISTS idx_cadprod_codfornec ON cadprod (codfornec);

CREATE INDEX IF NOT EXISTS idx_cadsecao_coddepto ON cadsecao (coddepto);

CREATE INDEX IF NOT EXISTS idx_cadaparelho_codfornec ON cadaparelho (codfornec);

CREATE INDEX IF NOT EXISTS idx_cadmoeda_tipo ON cadmoeda (tipo);

CREATE INDEX IF NOT EXISTS idx_itensinventario_codprod ON itensinventario (codprod);
CREATE INDEX IF NOT EXISTS idx_itensinventario_codinvent ON itensinventario (codinvent);

CREATE INDEX IF NOT EXISTS idx_cadinventario_dtatualiza ON cadinventario (dtatualiza);

CREATE INDEX IF NOT EXISTS idx_estoquef_codprod_codfilial ON estoquef (codprod, codfilial);

CREATE INDEX IF NOT EXISTS idx_cadveiculo_placa ON cadveiculo (placa);

CREATE INDEX IF NOT EXISTS idx_cadbox_codespecialidade ON cadbox (CODESPECIALIDADE);

CREATE INDEX IF NOT EXISTS idx_cadagenda_dtagendamento_hrservico ON cadagenda (dtagendamento, hrservico);
CREATE INDEX IF NOT EXISTS idx_cadagenda_codcli ON cadagenda (codcli);
CREATE INDEX IF NOT EXISTS idx_cadagenda_placa ON cadagenda (placa);
CREATE INDEX IF NOT EXISTS idx_cadagenda_status ON cadagenda (status);
CREATE INDEX IF NOT EXISTS idx_cadagenda_numped ON cadagenda (numped);

CREATE INDEX IF NOT EXISTS idx_checklist_numped ON checklist (numped);
CREATE INDEX IF NOT EXISTS idx_checklist_codusur ON checklist (codusur);

CREATE INDEX IF NOT EXISTS idx_u_nfe_municipios_nome ON u_nfe_municipios (nome);

CREATE INDEX IF NOT EXISTS idx_extratoitens_numped ON extratoitens (numped);

CREATE INDEX IF NOT EXISTS idx_extratomp_numped ON extratomp (numped);
CREATE INDEX IF NOT EXISTS idx_extratomp_numtransmp ON extratomp (numtransmp);

CREATE INDEX IF NOT EXISTS idx_itensfabricacao_coditem ON itensfabricacao (coditem);

CREATE INDEX IF NOT EXISTS idx_cadmaterial_codprod_numped ON cadmaterial (codprod, numped);
CREATE INDEX IF NOT EXISTS idx_cadmaterial_codprodi ON cadmaterial (codprodi);

CREATE INDEX IF NOT EXISTS idx_cadmaterialprodi_codprodi ON cadmaterialprodi (codprodi);
CREATE INDEX IF NOT EXISTS idx_cadmaterialprodi_codmateriaprima ON cadmaterialprodi (codmateriaprima);

CREATE INDEX IF NOT EXISTS idx_nfsaidasitens_numped ON nfsaidasitens (numped);
CREATE INDEX IF NOT EXISTS idx_nfsaidasitens_codprod ON nfsaidasitens (codprod);

CREATE INDEX IF NOT EXISTS idx_nfentradasitens_numped ON nfentradasitens (numped);
CREATE INDEX IF NOT EXISTS idx_nfentradasitens_codprod ON nfentradasitens (codprod);

CREATE INDEX IF NOT EXISTS idx_contaspagar_codfunc ON contaspagar (codfunc);

CREATE INDEX IF NOT EXISTS idx_vale_codfunc ON vale (codfunc);
