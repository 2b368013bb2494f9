-- Views the system's SQL expects of the server.

create view dual as select 'X' as dummy;

create view nls_database_parameters as
  select 'NLS_RDBMS_VERSION' as parameter, '11.2.0.4.0' as value
  union all select 'NLS_CHARACTERSET', 'AL32UTF8'
  union all select 'NLS_SORT', 'BINARY'
  union all select 'NLS_LENGTH_SEMANTICS', 'CHAR';

-- Renewals shaped like loans. The call number row is matched on the copy's record as well:
-- two records may share a call number, and a renewal must still count once.
create view stat_lend_renew as
  select l.marc_rec_no as marc_rec_no_f, i.call_no, c.cls_id, l.prop_no as prop_no_f,
         l.log_date as lend_date, '0' as copy_flag, l.cert_id as cert_id_f
  from log_detl l, item i, call_no_lst c
  where l.prop_no = i.prop_no and i.marc_rec_no = c.marc_rec_no and i.call_no = c.call_no
    and l.log_type = '41003';

create view stat_lend_all as
  select marc_rec_no_f, call_no, cls_id, prop_no_f, lend_date, copy_flag, cert_id_f
  from lend_hist
  union all
  select marc_rec_no_f, call_no, cls_id, prop_no_f, lend_date, copy_flag, cert_id_f
  from stat_lend_renew;
