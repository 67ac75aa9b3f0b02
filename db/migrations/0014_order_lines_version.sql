-- Every change to an order's lines also counts on the order's row: a change to the lines and
-- the order's deletion or conversion made at once then write one row in common, so on a cluster
-- (where row locks hold on one node only) the later commit is refused instead of leaving lines
-- without their order or stock moved the wrong way. Safe to run again.
ALTER TABLE pedido ADD COLUMN IF NOT EXISTS versaoitens INT NOT NULL DEFAULT 0;
