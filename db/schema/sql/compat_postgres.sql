-- PostgreSQL: the functions and the aggregate of the original server that the system's SQL
-- calls (SQLite registers its own on every connection). They live in schema ora, which every
-- session searches after public; wm_concat keeps its schema wmsys. The bodies are quoted
-- texts, so that the rewrite pass leaves them as written. decode is created by the installer.
-- Each is parallel safe: a statement that calls one may still be spread over several workers.

create schema ora;
create schema wmsys;

create function ora.nvl(anycompatible, anycompatible) returns anycompatible
  language sql immutable parallel safe as 'select coalesce($1, $2)';

-- Bad text fails with invalid_text_representation, which reads as ORA-01722.
create function ora.to_number(text) returns numeric
  language sql immutable parallel safe as 'select $1::numeric';

-- The targets of the rewrite of trim, ltrim and rtrim: an empty result is NULL.
create function ora.ora_trim(text) returns text
  language sql immutable parallel safe as 'select nullif(btrim($1), '''')';
create function ora.ora_ltrim(text) returns text
  language sql immutable parallel safe as 'select nullif(ltrim($1), '''')';
create function ora.ora_ltrim(text, text) returns text
  language sql immutable parallel safe as 'select nullif(ltrim($1, $2), '''')';
create function ora.ora_rtrim(text) returns text
  language sql immutable parallel safe as 'select nullif(rtrim($1), '''')';
create function ora.ora_rtrim(text, text) returns text
  language sql immutable parallel safe as 'select nullif(rtrim($1, $2), '''')';

-- The server's local date-time to the second.
create function ora.ora_sysdate() returns timestamp
  language sql stable parallel safe as 'select date_trunc(''second'', localtimestamp)';

-- Half away from zero, as round(numeric, integer) does.
create function ora.round(double precision, integer) returns double precision
  language sql immutable parallel safe as 'select pg_catalog.round($1::numeric, $2)::double precision';

-- The group's texts sorted ascending (binary) and joined with ','; NULL for none.
create function wmsys.wm_concat_final(text[]) returns text
  language sql immutable parallel safe as
  'select nullif(array_to_string(array(select v from unnest($1) v order by v collate "C"), '',''), '''')';
create aggregate wmsys.wm_concat(text) (
  sfunc = array_append, stype = text[], finalfunc = wmsys.wm_concat_final,
  parallel = safe
);
