-- The last place given in the workshop queue (pedido.Sequencia), one row. Every
-- workstation takes its next place by one update of this row, so two saves at the
-- same moment wait for each other here (or, on a cluster, one is refused and
-- retried) instead of both reading the same largest place.
CREATE TABLE IF NOT EXISTS filaoficina (
  id TINYINT NOT NULL PRIMARY KEY,
  ultima INT NOT NULL
) ENGINE=InnoDB;
INSERT IGNORE INTO filaoficina (id, ultima)
  SELECT 1, ifnull(max(Sequencia), -1) FROM pedido WHERE TipoOS = 'S';
