-- Readers, their cards and everything circulation records about them. The history, fine and
-- visit tables carry no foreign keys: they outlive the copies and readers they name.

create table reader (
  cert_id text not null,
  name text,
  id_card text,
  sex text,
  birthday text,
  redr_type_code text,
  lend_grd text,
  r_dep_id text,
  dept text,
  occupation text,
  duty text,
  position text,
  education text,
  code01 text,
  code02 text,
  code06 text,
  code08 text,
  address text,
  postcode text,
  tele text,
  mobile text,
  email text,
  remark text,
  deposit numeric(12,2),
  obligate numeric(12,2),
  redr_reg_day text,
  redr_del_day text,
  redr_flag text,
  volt_flag text,
  debt_flag text,
  total_lend_qty integer,
  year_lend_qty integer,
  credit_num integer,
  credit_total_num integer,
  constraint pk_reader primary key (cert_id)
);
create index idx_reader_redr_type on reader (redr_type_code);
create index idx_reader_r_dep_id on reader (r_dep_id);
create index idx_reader_reg_day on reader (redr_reg_day);
create index idx_reader_id_card on reader (id_card);
create index idx_reader_code06 on reader (code06);
create index idx_reader_name on reader (name);

create table reader_cert (
  redr_cert_id text not null,
  cert_id text not null,
  cert_flag text,
  oper_date text,
  bgn_date text,
  end_date text,
  charge numeric(12,2),
  resp_wkr text,
  constraint pk_reader_cert primary key (redr_cert_id),
  constraint fk_reader_cert_re_reader foreign key (cert_id) references reader (cert_id)
);
create index idx_reader_cert_cert_id on reader_cert (cert_id);
create index idx_reader_cert_end_date on reader_cert (end_date);

create table cert_loss (
  redr_cert_id text,
  lose_date text,
  solv_date text,
  cert_lose_flag text,
  resp_wkr text,
  remark text
);
create index idx_cert_loss_redr_cert_id on cert_loss (redr_cert_id);

create table reader_limit (
  cert_id text,
  limit_flag text,
  limit_type_code text,
  f_cert_id text,
  limit_bgn_date text,
  limit_end_date text,
  oper_wkr text,
  end_wkr text,
  remark text,
  oper_date text
);
create index idx_reader_limit_cert_id on reader_limit (cert_id);

create table lend_lst (
  prop_no text not null,
  cert_id text not null,
  lend_date text,
  norm_ret_date text,
  renew_date text,
  renew_times integer,
  asback_date text,
  asback_times integer,
  attachment text,
  resp_wkr text,
  rule_no_f text,
  pda_flag text,
  constraint pk_lend_lst primary key (prop_no),
  constraint fk_lend_lst_re_item foreign key (prop_no) references item (prop_no),
  constraint fk_lend_lst_re_reader foreign key (cert_id) references reader (cert_id)
);
create index idx_lend_lst_cert_id on lend_lst (cert_id);
create index idx_lend_lst_lend_date on lend_lst (lend_date);

create table lend_hist (
  prop_no_f text,
  cert_id_f text,
  marc_rec_no_f text,
  call_no text,
  cls_id text,
  lend_date text,
  ret_date text,
  location_f text,
  code1 text,
  code2 text,
  copy_flag text,
  rele_flag text,
  preg_flag text,
  excd_days integer,
  renew_date text,
  renew_times integer,
  asback_date text,
  asback_times integer,
  resp_wkr text,
  ret_wkr text,
  attachment text,
  rule_no_f text,
  pda_flag text
);
create index idx_lend_hist_lend_date on lend_hist (lend_date);
-- The returns of a month per location and day (the turnover by date) in the index alone.
create index idx_lend_hist_ret_date on lend_hist (ret_date, location_f);
create index idx_lend_hist_cert_id_f on lend_hist (cert_id_f);
create index idx_lend_hist_prop_no_f on lend_hist (prop_no_f);
create index idx_lend_hist_marc_rec_no_f on lend_hist (marc_rec_no_f);
create index idx_lend_hist_cls_call on lend_hist (cls_id, call_no);
create index idx_lend_hist_loca_date on lend_hist (location_f, lend_date);
create index idx_lend_hist_lend_year on lend_hist (substr(lend_date, 1, 4));
create index idx_lend_hist_lend_month on lend_hist (substr(lend_date, 1, 7));
create index idx_lend_hist_lend_day on lend_hist (substr(lend_date, 1, 10));
create index idx_lend_hist_ret_year on lend_hist (substr(ret_date, 1, 4));
create index idx_lend_hist_ret_month on lend_hist (substr(ret_date, 1, 7));
create index idx_lend_hist_ret_day on lend_hist (substr(ret_date, 1, 10));
-- Counting class by class within a year: each class condition reaches exactly its loans of the
-- year, in the index alone, so the classes together cost about one pass over the year
-- (bench/codes).
create index idx_lend_hist_cls_year on lend_hist (cls_id, substr(lend_date, 1, 4), call_no, lend_date);

create table lend_hist_bak (
  prop_no_f text,
  cert_id_f text,
  marc_rec_no_f text,
  call_no text,
  cls_id text,
  lend_date text,
  ret_date text,
  location_f text,
  code1 text,
  code2 text,
  copy_flag text,
  rele_flag text,
  preg_flag text,
  excd_days integer,
  renew_date text,
  renew_times integer,
  asback_date text,
  asback_times integer,
  resp_wkr text,
  ret_wkr text,
  attachment text,
  rule_no_f text,
  pda_flag text
);
create index idx_lend_hist_bak_prop_no_f on lend_hist_bak (prop_no_f);
create index idx_lend_hist_bak_cert_id_f on lend_hist_bak (cert_id_f);

create table preg_lst (
  call_no text,
  cert_id text,
  location text,
  preg_date text,
  preg_end_date text,
  preg_keep_days integer,
  preg_no integer,
  take_location text,
  preg_send_addr text,
  preg_flag text
);
create index idx_preg_lst_preg_date on preg_lst (preg_date);
create index idx_preg_lst_call_no on preg_lst (call_no);
create index idx_preg_lst_cert_id on preg_lst (cert_id);

create table preg_arri_lst (
  prop_no text,
  cert_id text,
  call_no_f text,
  location_f text,
  preg_date text,
  preg_arri_date text,
  noti_send_date text,
  keep_end_date text,
  preg_keep_days integer,
  take_location text,
  preg_send_addr text,
  resp_wkr text,
  pregarri_deal_flag text,
  take_flag text
);
create index idx_preg_arri_lst_preg_date on preg_arri_lst (preg_date);
create index idx_preg_arri_lst_cert_id on preg_arri_lst (cert_id);
create index idx_preg_arri_lst_prop_no on preg_arri_lst (prop_no);

create table relegate_lst (
  call_no text,
  cert_id text,
  location text,
  relegate_date text,
  relegate_end_date text,
  relegate_keep_days integer,
  relegate_location text,
  rele_send_addr text,
  relegate_no integer,
  relegate_flag text
);
create index idx_relegate_lst_date on relegate_lst (relegate_date);
create index idx_relegate_lst_call_no on relegate_lst (call_no);
create index idx_relegate_lst_cert_id on relegate_lst (cert_id);

create table relegate_arri_lst (
  prop_no text,
  cert_id text,
  call_no text,
  relegate_date text,
  relegate_arri_date text,
  relegate_noti_date text,
  relegate_keep_end_date text,
  relegate_keep_days integer,
  relegate_lend_date text,
  relegate_ret_date text,
  relegate_location text,
  relegate_find_location text,
  relegate_ret_location text,
  rele_send_addr text,
  relegate_end_flag text,
  resp_wkr text
);
create index idx_relegate_arri_lst_date on relegate_arri_lst (relegate_date);
create index idx_relegate_arri_lst_cert_id on relegate_arri_lst (cert_id);
create index idx_relegate_arri_lst_prop_no on relegate_arri_lst (prop_no);

create table exceed_fine_lst (
  prop_no text,
  cert_id text,
  lend_date text,
  norm_ret_date text,
  ret_date text,
  fine_amt numeric(12,2),
  real_fine_amt numeric(12,2),
  bill_no text,
  fine_date text,
  debt_deal_flag text,
  location_f text,
  resp_wkr text,
  remark text,
  time_unit text,
  renew_date text,
  renew_times integer,
  asback_date text,
  asback_times integer,
  rule_no_f text
);
create index idx_exceed_fine_lst_ret_date on exceed_fine_lst (ret_date);
create index idx_exceed_fine_lst_cert_id on exceed_fine_lst (cert_id);
create index idx_exceed_fine_lst_prop_no on exceed_fine_lst (prop_no);

create table lost_recoup_lst (
  prop_no text,
  cert_id text,
  recoup_date text,
  src_price numeric(12,2),
  tech_fee numeric(12,2),
  serv_fee numeric(12,2),
  real_recoup_amt numeric(12,2),
  recoup_type text,
  recoup_flag text,
  bill_no text,
  location_f text,
  resp_wkr text,
  remark text
);
create index idx_lost_recoup_lst_date on lost_recoup_lst (recoup_date);
create index idx_lost_recoup_lst_cert_id on lost_recoup_lst (cert_id);
create index idx_lost_recoup_lst_prop_no on lost_recoup_lst (prop_no);

create table reader_volt_lst (
  prop_no text,
  cert_id text,
  volt_code text,
  punish_date text,
  real_fine_amt numeric(12,2),
  bill_no text,
  fine_date text,
  froz_end_date text,
  volt_deal_flag text,
  resp_wkr text,
  remark text,
  location_f text
);
create index idx_reader_volt_lst_cert_id on reader_volt_lst (cert_id);
create index idx_reader_volt_lst_prop_no on reader_volt_lst (prop_no);

create table deposit_account_lst (
  cert_id text,
  payment_item text,
  payment_type text,
  payment_flag text,
  payment_money numeric(12,2),
  payment_time text,
  bill_no text,
  resp_wkr text,
  remark text
);
create index idx_deposit_account_lst_time on deposit_account_lst (payment_time);
create index idx_deposit_account_lst_wkr_time on deposit_account_lst (resp_wkr, payment_time);
create index idx_deposit_account_lst_cert_id on deposit_account_lst (cert_id);

create table reader_credit_detl (
  cert_id text,
  credit_code text,
  credit_num integer,
  credit_cont text,
  credit_date text,
  resp_wkr text
);
create index idx_reader_credit_detl_code_date on reader_credit_detl (credit_code, credit_date);
create index idx_reader_credit_detl_cert_id on reader_credit_detl (cert_id);

create table reader_stat (
  cert_id text,
  read_date_time text,
  location_f text,
  resp_wkr text
);
create index idx_reader_stat_date_time on reader_stat (read_date_time);
create index idx_reader_stat_cert_id on reader_stat (cert_id);

create table reader_book_stat (
  cert_id text,
  prop_no text,
  date_time text,
  location_f text,
  resp_wkr text
);
create index idx_reader_book_stat_cert_id on reader_book_stat (cert_id);

create table book_use_stat_hist (
  marc_rec_no text,
  call_no text,
  cls_id text,
  prop_no text,
  location_f text,
  date_time text
);
create index idx_book_use_stat_hist_date_time on book_use_stat_hist (date_time);
create index idx_book_use_stat_hist_cls_call on book_use_stat_hist (cls_id, call_no);
create index idx_book_use_stat_hist_marc_rec_no on book_use_stat_hist (marc_rec_no);

create table virtual_shelf_class (
  class_id text not null,
  class_name text,
  user_id text,
  constraint pk_virtual_shelf_class primary key (class_id)
);
create index idx_virtual_shelf_class_user_id on virtual_shelf_class (user_id);

create table virtual_shelf_book (
  class_id text,
  m_title text,
  m_author text,
  m_publisher text,
  m_pub_year text,
  m_call_no text,
  m_isbn text,
  in_date text
);
create index idx_virtual_shelf_book_class_id on virtual_shelf_book (class_id);

-- The reader search's choice lists: the distinct non-blank values of a reader column per type.
create table tmp_itemlist (
  itemtype text,
  itemcontent text
);
