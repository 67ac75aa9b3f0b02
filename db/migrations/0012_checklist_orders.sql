-- One row per order that has a checklist. Creating an order's checklist writes its row here, so
-- two workstations creating it together change one row: the order-row lock that makes the second
-- wait holds on one server only, and a cluster then refuses the second commit instead.
CREATE TABLE IF NOT EXISTS checklist_pedido (
  numped INT NOT NULL PRIMARY KEY,
  CodCheck INT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
