-- Searches for a fragment typed anywhere in a plate, a chassis, a model, a brand or a customer's
-- name. Every statement is safe to run again.

-- Each distinct text of those fields, once from each of its positions: "contains X" becomes a range
-- of this key ("starts with X"), so a fragment few orders hold is found without reading every
-- order. The suffix keeps trailing spaces apart (no pad) but folds case and accents as the
-- fields do. Rows are only ever added: a text no longer in use simply finds no order.
-- campo: P plate, C chassis, M model, B brand (of the order); N customer's name.
CREATE TABLE IF NOT EXISTS busca_sufixo (
  sufixo VARCHAR(80) COLLATE utf8mb4_general_nopad_ci NOT NULL,
  campo CHAR(1) NOT NULL,
  valor VARCHAR(80) NOT NULL,
  PRIMARY KEY (sufixo, campo, valor)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- From a value to its orders.
CREATE INDEX IF NOT EXISTS idx_pedido_modelo ON pedido (modelo);
CREATE INDEX IF NOT EXISTS idx_pedido_marca ON pedido (Marca);

INSERT IGNORE INTO busca_sufixo (sufixo, campo, valor)
WITH RECURSIVE posicao (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM posicao WHERE i < 80)
SELECT substring(v.valor, posicao.i), v.campo, v.valor
FROM (SELECT DISTINCT 'P' campo, placa valor FROM pedido
      UNION SELECT DISTINCT 'C', numchassi FROM pedido
      UNION SELECT DISTINCT 'M', modelo FROM pedido
      UNION SELECT DISTINCT 'B', Marca FROM pedido
      UNION SELECT DISTINCT 'N', cliente FROM cadcliente) v
JOIN posicao ON posicao.i <= char_length(v.valor)
WHERE v.valor <> '';

-- Whatever writes the orders and the customers (this program or another on the same database)
-- keeps the table whole: the pieces of an order's texts and a customer's name (null: none). A
-- text of any length is taken (never refused) and kept to the column's 80 characters.
CREATE PROCEDURE IF NOT EXISTS busca_sufixo_guarda
    (vplaca TEXT, vchassi TEXT, vmodelo TEXT, vmarca TEXT, vcliente TEXT)
INSERT IGNORE INTO busca_sufixo (sufixo, campo, valor)
WITH RECURSIVE posicao (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM posicao WHERE i < 80)
SELECT substring(v.valor, posicao.i), v.campo, v.valor
FROM (SELECT 'P' campo, left(vplaca, 80) valor UNION ALL SELECT 'C', left(vchassi, 80)
      UNION ALL SELECT 'M', left(vmodelo, 80) UNION ALL SELECT 'B', left(vmarca, 80)
      UNION ALL SELECT 'N', left(vcliente, 80)) v
JOIN posicao ON posicao.i <= char_length(v.valor)
WHERE v.valor <> '';

CREATE TRIGGER IF NOT EXISTS busca_sufixo_pedido_novo AFTER INSERT ON pedido FOR EACH ROW
CALL busca_sufixo_guarda(NEW.placa, NEW.numchassi, NEW.modelo, NEW.Marca, NULL);

CREATE TRIGGER IF NOT EXISTS busca_sufixo_pedido_alterado AFTER UPDATE ON pedido FOR EACH ROW
CALL busca_sufixo_guarda(if(NEW.placa <=> OLD.placa, NULL, NEW.placa),
    if(NEW.numchassi <=> OLD.numchassi, NULL, NEW.numchassi), if(NEW.modelo <=> OLD.modelo, NULL, NEW.modelo),
    if(NEW.Marca <=> OLD.Marca, NULL, NEW.Marca), NULL);

CREATE TRIGGER IF NOT EXISTS busca_sufixo_cliente_novo AFTER INSERT ON cadcliente FOR EACH ROW
CALL busca_sufixo_guarda(NULL, NULL, NULL, NULL, NEW.cliente);

CREATE TRIGGER IF NOT EXISTS busca_sufixo_cliente_alterado AFTER UPDATE ON cadcliente FOR EACH ROW
CALL busca_sufixo_guarda(NULL, NULL, NULL, NULL, if(NEW.cliente <=> OLD.cliente, NULL, NEW.cliente));

-- The open orders (the order list's first filter) newest first, with every column its search
-- tests: a text is looked for among them only, not among every order.
CREATE INDEX IF NOT EXISTS idx_pedido_lista_aberta ON pedido
    (dtfatura, dtpedido, status, tipopedido, osgarantia, TipoOS, codmarca, codcli, placa, modelo, Marca, numchassi);

-- A customer's orders by date, without reading them: the lists that show the newest orders of
-- every customer a name fragment finds sort those entries only.
CREATE INDEX IF NOT EXISTS idx_pedido_codcli_dtpedido ON pedido (codcli, dtpedido);
