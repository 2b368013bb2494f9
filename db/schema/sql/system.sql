-- System, staff, rights, parameters, messages and the business log.

create table lib_worker (
  wkr_no text not null,
  wkr_name text,
  password text,
  wkr_flag text,
  wkr_dept text,
  code1 text,
  code2 text,
  constraint pk_lib_worker primary key (wkr_no)
);

-- The one real date-time column of the database; its declared type differs per engine.
create table login_log (
  wkr_no text not null,
  error_count integer,
  limit_login_time {{datetime}},
  constraint pk_login_log primary key (wkr_no)
);

create table user_comp_lst (
  wkr_no text not null,
  comp_name text not null,
  constraint pk_user_comp_lst primary key (wkr_no, comp_name)
);

create table loca_comp_lst (
  comp_name text not null,
  location text,
  constraint pk_loca_comp_lst primary key (comp_name)
);

create table user_auth_lst (
  wkr_no text not null,
  modu_code text not null,
  constraint pk_user_auth_lst primary key (wkr_no, modu_code)
);

create table sys_comm_para (
  sys_para_code text not null,
  sys_para_value text,
  sys_para_name text,
  constraint pk_sys_comm_para primary key (sys_para_code)
);

create table msg_mst (
  msg_id text not null,
  msg_content text,
  constraint pk_msg_mst primary key (msg_id)
);

create table log_detl (
  log_date text not null,
  log_time text,
  log_type text not null,
  wkr_no text,
  computer text,
  location_name text,
  marc_rec_no text,
  prop_no text,
  cert_id text,
  data1 text,
  data2 text,
  data3 text
);
create index idx_log_detl_log_date on log_detl (log_date);
create index idx_log_detl_type_date on log_detl (log_type, log_date);
create index idx_log_detl_type_year on log_detl (log_type, substr(log_date, 1, 4));
create index idx_log_detl_cert_id on log_detl (cert_id);
create index idx_log_detl_prop_no on log_detl (prop_no);
create index idx_log_detl_log_day on log_detl (substr(log_date, 1, 10));

create table log_type (
  log_type text not null,
  log_name text,
  data_name1 text,
  data_name2 text,
  data_name3 text,
  constraint pk_log_type primary key (log_type)
);

create table wkr_job_qty (
  wkr_no_f text,
  job_type text,
  oper_date text,
  kind numeric(12,4),
  volume numeric(12,4),
  amount numeric(12,2)
);
create index idx_wkr_job_qty_wkr_date on wkr_job_qty (wkr_no_f, oper_date);
create index idx_wkr_job_qty_job_date on wkr_job_qty (job_type, oper_date);

create table job_type (
  job_type text not null,
  job_name text,
  constraint pk_job_type primary key (job_type)
);
