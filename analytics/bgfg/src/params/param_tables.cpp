// The built-in advanced-parameter texts and the key tables that read them.
#include "params/param_tables.h"

#include <cstddef>

namespace bgfg {

using engine::KeyField;
using engine::ValueKind;

namespace {

// Adjacent literals join into one NUL-terminated string, so each line needs its own newline;
// without it two settings would run together. All six system keys have a line here, so no system
// field depends on the zeroing alone. OUTPUT_ALLTGTS, OUTPUT_PREDICTED, PTZ_TGTEVTS and
// TRAJECT_DIST have no entry in the key table, so editing them does not change the system record.
// PROC_INTERVAL and FRM_DURA are in milliseconds, so the built-in interval of 120 spans three
// frames of 40.
const char kSystemText[] =
    "####[DTCA_SYSTEM]=0\n"
    "###[OUTPUT]=0\n"
    "OUTPUT_DREGION=0\n"
    "OUTPUT_ALLTGTS=0\n"
    "OUTPUT_PREDICTED=0\n"
    "PTZ_TGTEVTS=0\n"
    "PROC_INTERVAL=120\n"
    "TRAJECT_DIST=8\n"
    "###[STAT_TIME]=0\n"
    "STAT_TIME_LENGTH=0\n"
    "STAT_TIME_FACTOR=0.1\n"
    "MAX_PROCESS_TIME=0\n"
    "###[OTHER]=0\n"
    "FRM_DURA=40\n";

// Five of its key lines match no table key (keys the other engines read, or
// retired ones); TH_SHD_MAX_AREA sets TH_SHD_MAX_AREA_PIXEL by prefix.
const char kDetectorText[] =
    "####[DTCA_DETECTOR]=0\n"
    "###[DETECT_MODE]=0\n"
    "WM_DET_MODE=0\n"
    "WM_DET_MOTION=1\n"
    "WM_DET_STATIC_L=1\n"
    "WM_DET_STATIC_R=0\n"
    "###[PREPROCESS]=0\n"
    "###[BG_MODEL]=0\n"
    "##[BGMODEL_PREPROC]=0\n"
    "DO_SMOOTH=1\n"
    "##[BGMODEL_EDGE]=0\n"
    "EDGE_REGION=1\n"
    "EDGE_THLD=0\n"
    "EDGE_LEARN_MODE=2\n"
    "##[BGMODEL_MATCH]=0\n"
    "THETA_CRL_GRAY=0\n"
    "THETA_I_MAX=6\n"
    "THETA_I_MIN=4\n"
    "THETA_I_INC=0\n"
    "LEARN_RATE_H=2\n"
    "LEARN_RATE_L=8\n"
    "UPDATE_SLOW=0\n"
    "T_CDG_DELTA=800\n"
    "##[BGMODEL_UPDATE]=0\n"
    "FAST_INIT_BGM=0\n"
    "T_AD_PERIOD=1000\n"
    "T_INIT_ACCE=0\n"
    "T_INIT_ADD=4000\n"
    "T_WORK_ADD=8000\n"
    "T_STATIC_ADD=60000\n"
    "T_INIT_DEL=15000\n"
    "T_WORK_DEL=60000\n"
    "T_CHANGE_ADD=3000\n"
    "T_STATIC_INC=60000\n"
    "NR_MNRL=80\n"
    "NR_ATTL=60\n"
    "T_PRD_ADD=0\n"
    "NR_PRD_MNRL=0\n"
    "DYNAMIC_BG=3\n"
    "BGMW_CHK_PERIOD=2000\n"
    "BGMW_WORK_RATIO=90\n"
    "##[BGMODEL_FEADBACK]=0\n"
    "USE_MOTION=2\n"
    "USE_STATIC_LEFT=6\n"
    "USE_STATIC_REMOVED=0\n"
    "FBACK_TGT2RGN=0\n"
    "FBACK_CAREA_LIMIT=0\n"
    "##[BGMODEL_MASTAT]=0\n"
    "#[STATUS_MAINTAIN]=0\n"
    "TH_BG_WORK_RATIO=95\n"
    "T_SCENE_STABLE=0\n"
    "MAS_GRID_DIM=(16,16)\n"
    "MAS_GRID_RANGE=(1,2,14,14)\n"
    "#[VIDEO_EXCEPTION]=0\n"
    "DETECT_VIDEO_EXCEPTION=1\n"
    "VE_REINIT_SCENE=1\n"
    "DETECT_VE_IMGQUA=1\n"
    "VE_DET_LUMINANCE=1\n"
    "VE_TH_LUMI_BLACK=40\n"
    "VE_TH_LUMI_WHITE=200\n"
    "VE_TH_LUMI_DEVIA=10\n"
    "VE_DET_IMAGEFUZZY=1\n"
    "VE_TH_GRAD_RATIO=10\n"
    "VE_TH_SHARP_CONF=200\n"
    "DETECT_VE_SCNCHG=1\n"
    "VE_EXCEPT_TIME_MIN=3000\n"
    "VE_TH_FGRATIO_L=30\n"
    "VE_TH_FGRATIO_H=100\n"
    "VE_TH_GNUM_RATIO_L=150\n"
    "VE_TH_GNUM_RATIO_H=200\n"
    "VE_TH_GMAT_RATIO_L=60\n"
    "VE_TH_GMAT_RATIO_H=90\n"
    "VE_TH_VALID_NUM=6\n"
    "VE_TH_MATCH_NUM=6\n"
    "VE_TH_HISTR_LEN=3\n"
    "VE_TH_VALID_LEN=1\n"
    "VE_DET_CAMERA_MOVED=1\n"
    "VE_DET_CAMERA_OCCLUDED=1\n"
    "VE_DET_LIGHT_CHANGED=0\n"
    "#[IMAGE_STABILIZE]=0\n"
    "DO_STABILIZE=0\n"
    "TIME_UPDATE_REFDATA=60000\n"
    "TH_VALID_RGN_CNT_MIN=4\n"
    "TH_VALID_RGN_CNT_MAX=64\n"
    "TH_RGN_DIFF_FG=8\n"
    "TH_RGN_VALID_RATIO_T=50\n"
    "TH_RGN_VALID_RATIO_B=50\n"
    "STB_FEATURE_METHOD=1\n"
    "STB_SEARCH_SCOPES=(8,16)\n"
    "STB_SEARCH_METHOD=1\n"
    "STB_SEARCH_DWSAMP=1\n"
    "TH_RGNMAT_RATIO_H=90\n"
    "TH_RGNMAT_RATIO_L=40\n"
    "TH_EVAL_RGN_CNT_H=8\n"
    "TH_EVAL_RGN_CNT_L=4\n"
    "TH_MATCH_DIS=1\n"
    "TH_SHAKE_HISTORY_LEN=20\n"
    "TH_SHAKE_VALID_LEN=5\n"
    "TIME_DET_CONSTMV=10000\n"
    "TH_CMV_BIGMV=4\n"
    "##[BGMODEL_FGPRCS]=0\n"
    "#[MORPHOLOGY]=0\n"
    "MORPH_MOTION=2\n"
    "MORPH_CHANGE=1\n"
    "USE_MOTION_ONLY=0\n"
    "###[RG_EXTRACT]=0\n"
    "##[REGION_LABEL]=0\n"
    "LABELMOD_PARA_SL=(2,3,4)\n"
    "TH_DRG_MIN_SIZE_WH=3\n"
    "TH_DRG_MIN_SIZE_INIT=8\n"
    "TH_DRG_MIN_SIZE_STEP=8\n"
    "TH_DRG_MIN_SIZE_MAX=128\n"
    "##[REGION_FILTER]=0\n"
    "TH_DRG_MIN_SIZE_PIXEL=8\n"
    "TH_DRG_MAX_SIZE_RATIO=1\n"
    "TH_DRG_FILL_RATIO=10\n"
    "TH_DRG_ASPECT_RATIO=8\n"
    "TH_DRG_INDIV_H2W_RATIO=0\n"
    "##[REGION_MERGE]=0\n"
    "MERGE_REGION=3\n"
    "MERGE_INNER=1\n"
    "MERGE_NEIGHBOR=1\n"
    "TH_NEIGHBOR_RATIO=0\n"
    "TH_NEI_DIS_MIN=3\n"
    "##[FOREGROUND_SUPPRESS]=0\n"
    "#[GRAD_FOREGROUND]=0\n"
    "GDFG_TH_CRL_COEF=80\n"
    "GDFG_TH_MAG_CRL=0\n"
    "GDFG_MIN_MAG_DIFF=2\n"
    "GDFG_NOISE_VALUE=1\n"
    "GDFG_EDW_FACTOR=1000\n"
    "GDFG_EDW_DARKGD=1\n"
    "GDFG_EDGE_WIDTH=1\n"
    "#[DIFRGN_SUPFG]=0\n"
    "SUPFG_DIFRGN=1\n"
    "SUPFGDR_FILL_DIFRGN=1\n"
    "#[REGION_TYPE]=0\n"
    "RGT_ALL_STATIC=0\n"
    "TH_RGTM_DIFG_RATIO=10\n"
    "TH_RGTM_WIDH_RATIO=50\n"
    "TH_RGTS_STRENGTH_RATIO=100\n"
    "#[LIGHT_SUPFG]=0\n"
    "SUPFGLTMOD_PARA_C=(1,0,1,1,0,0,1,0,0)\n"
    "SUPFG_LIGHT=1\n"
    "SUPFGLT_SUPPRESS=1\n"
    "SUPFGLT_DETERMINE=0\n"
    "SUPFGLT_DETMN_MR=1\n"
    "SUPFGLT_DETMN_SR=0\n"
    "SUPFGLT_DETMN_MS=1\n"
    "SUPFGLT_DTM_MR_GRAD=1\n"
    "SUPFGLT_DTM_SR_GRAD=1\n"
    "SUPFGLT_DTM_MS_GRAD=1\n"
    "SUPFGLT_MIN_AREA=0\n"
    "SUPFGLT_MAX_AREA=200000\n"
    "SUPFGLT_DIFF_MAX=256\n"
    "SUPFGLT_FILL_MODE=0\n"
    "SUPFGLT_JUDGE_STYPE=1\n"
    "SUPFGLT_EDWT_MAX=256\n"
    "SUPFGLT_BPIX_RATIO=95\n"
    "SUPFGLT_DPIX_RATIO=95\n"
    "SUPFGLT_EC_RATIO_LOW=40\n"
    "SUPFGLT_EC_RATIO_HIGH=60\n"
    "SUPFGLT_EG_LIGHT_RATIO=50\n"
    "SUPFGLT_MSR_RATIO_L=115\n"
    "SUPFGLT_MSR_RATIO_H=115\n"
    "SUPFGLT_REAL_BWIDTH=40\n"
    "SUPFGLT_REAL_GBRATIO=180\n"
    "SUPFGLT_AROUND=0\n"
    "SUPFGLT_A_TH_LIGHT=3\n"
    "SUPFGLT_A_TH_RATIO=80\n"
    "SUPFGLT_A_TH_PIXNUM=10\n"
    "SUPFGLT_A_IBO_THRE_RATO=60\n"
    "SUPFGLT_DEBUG=0\n"
    "#[SHADOW_DETECT]=0\n"
    "DETECT_SHADOW=1\n"
    "DETSHD_STATIC_MODE=1\n"
    "TH_SHD_MIN_WIDTH=10\n"
    "TH_SHD_MIN_HEIGHT=10\n"
    "TH_SHD_MAX_AREA=10000\n"
    "SHADOW_HEIGHT_FLAG=0\n"
    "TH_SHP_HEIGHT_RATIO=30\n"
    "TH_SHD_NUM_RATIO=70\n"
    "TH_SHD_HEIGHT_RATIO=30\n"
    "TH_SHD_MERGE=2\n"
    "TH_SHD_DELETE=2\n"
    "###[HEAD_DETECT]=0\n"
    "DETECT_HEAD=0\n"
    "##[H_PREPROCESS]=0\n"
    "H_EDGE_THLD=8\n"
    "EDGDET_MASK=0\n"
    "EDGFIL_GTH=1\n"
    "##[H_HOUGH_XFORM]=0\n"
    "HEAD_RADMIN=3\n"
    "VOTE_THMAG=25\n"
    "VOTE_RATIO=80\n"
    "VOTE_THMIN=5\n"
    "VOTE_MODE=1\n"
    "ANGLE_STEP=6\n"
    "ANGLE_COUNT=3\n"
    "ANGLE_VOTE=20\n"
    "CIRRDEV_RAT=10\n"
    "CIRRDEV_MAX=4\n"
    "CIRCONF_RAT=25\n"
    "CIRCONF_W2B=1.0\n"
    "CIRUNIQ_RAD=0\n"
    "TOPDIS_RAT=1.5\n"
    "TOPVALID_RAT=80\n"
    "H_UPBORDER=20\n"
    "###[OTHER]=0\n"
    "FRM_DURA=40\n";

} // namespace

// Each entry ties a key name to a value kind and to a byte offset in SystemParams: OUTPUT_DREGION
// goes to offset 0, PROC_INTERVAL to 4 and FRM_DURA to 20. The kind has to agree with the field's
// type, which the compiler does not check; STAT_TIME_FACTOR is the only Float because its field is
// the only float. The offsets follow the struct when fields move, but a new field is read only
// once it has an entry here. The scan that serves the detector table serves this one too, so order
// counts for abbreviations: STAT_TIME would set the length, not the factor.
const KeyField kSystemKeys[] = {
    {"OUTPUT_DREGION", ValueKind::Int, offsetof(SystemParams, output_dregion)},
    {"PROC_INTERVAL", ValueKind::Int, offsetof(SystemParams, proc_interval)},
    {"STAT_TIME_LENGTH", ValueKind::Int, offsetof(SystemParams, stat_time_length)},
    {"STAT_TIME_FACTOR", ValueKind::Float, offsetof(SystemParams, stat_time_factor)},
    {"MAX_PROCESS_TIME", ValueKind::Int, offsetof(SystemParams, max_process_time)},
    {"FRM_DURA", ValueKind::Int, offsetof(SystemParams, frame_duration)},
};
// Taken from the array itself, so an added entry is counted without a second edit; at present it
// is 6. sizeof needs the complete array type, which is why the count sits beside the definition.
// Constants at namespace scope are local to their source file unless declared extern beforehand,
// so parse_system_text can reach the table and its count only through such a declaration.
const size_t kSystemKeyCount = sizeof kSystemKeys / sizeof kSystemKeys[0];

// In matching order: an abbreviated key sets the first key it begins.
const KeyField kDetectorKeys[] = {
    {"WM_DET_MODE", ValueKind::Int, offsetof(DetectorParams, work.det_mode)},
    {"WM_DET_MOTION", ValueKind::Int, offsetof(DetectorParams, work.det_motion)},
    {"WM_DET_STATIC_L", ValueKind::Int, offsetof(DetectorParams, work.det_static_l)},
    {"WM_DET_STATIC_R", ValueKind::Int, offsetof(DetectorParams, work.det_static_r)},
    {"DO_SMOOTH", ValueKind::Int, offsetof(DetectorParams, background.match.do_smooth)},
    {"EDGE_REGION", ValueKind::Int, offsetof(DetectorParams, background.match.edge_region)},
    {"EDGE_THLD", ValueKind::Int, offsetof(DetectorParams, background.match.edge_thld)},
    {"EDGE_LEARN_MODE", ValueKind::Int, offsetof(DetectorParams, background.match.edge_learn_mode)},
    {"THETA_CRL_GRAY", ValueKind::Int, offsetof(DetectorParams, background.match.theta_crl_gray)},
    {"THETA_I_MAX", ValueKind::Int, offsetof(DetectorParams, background.match.theta_i_max)},
    {"THETA_I_MIN", ValueKind::Int, offsetof(DetectorParams, background.match.theta_i_min)},
    {"THETA_I_INC", ValueKind::Int, offsetof(DetectorParams, background.match.theta_i_inc)},
    {"LEARN_RATE_H", ValueKind::Int, offsetof(DetectorParams, background.match.learn_rate_h)},
    {"T_CDG_DELTA", ValueKind::Int, offsetof(DetectorParams, background.match.t_cdg_delta)},
    {"FAST_INIT_BGM", ValueKind::Int, offsetof(DetectorParams, background.match.fast_init_bgm)},
    {"T_AD_PERIOD", ValueKind::Int, offsetof(DetectorParams, background.match.t_ad_period)},
    {"T_INIT_ACCE", ValueKind::Int, offsetof(DetectorParams, background.match.t_init_acce)},
    {"T_INIT_ADD", ValueKind::Int, offsetof(DetectorParams, background.match.t_init_add)},
    {"T_WORK_ADD", ValueKind::Int, offsetof(DetectorParams, background.match.t_work_add)},
    {"T_STATIC_ADD", ValueKind::Int, offsetof(DetectorParams, background.match.t_static_add)},
    {"T_INIT_DEL", ValueKind::Int, offsetof(DetectorParams, background.match.t_init_del)},
    {"T_WORK_DEL", ValueKind::Int, offsetof(DetectorParams, background.match.t_work_del)},
    {"T_CHANGE_ADD", ValueKind::Int, offsetof(DetectorParams, background.match.t_change_add)},
    {"T_STATIC_INC", ValueKind::Int, offsetof(DetectorParams, background.match.t_static_inc)},
    {"NR_MNRL", ValueKind::Int, offsetof(DetectorParams, background.match.nr_mnrl)},
    {"NR_ATTL", ValueKind::Int, offsetof(DetectorParams, background.match.nr_attl)},
    {"T_PRD_ADD", ValueKind::Int, offsetof(DetectorParams, background.match.t_prd_add)},
    {"NR_PRD_MNRL", ValueKind::Int, offsetof(DetectorParams, background.match.nr_prd_mnrl)},
    {"DYNAMIC_BG", ValueKind::Int, offsetof(DetectorParams, background.match.dynamic_bg)},
    {"BGMW_CHK_PERIOD", ValueKind::Int, offsetof(DetectorParams, background.match.bgmw_chk_period)},
    {"BGMW_WORK_RATIO", ValueKind::Int, offsetof(DetectorParams, background.match.bgmw_work_ratio)},
    {"USE_MOTION", ValueKind::Int, offsetof(DetectorParams, background.match.use_motion)},
    {"USE_STATIC_LEFT", ValueKind::Int, offsetof(DetectorParams, background.match.use_static_left)},
    {"USE_STATIC_REMOVED", ValueKind::Int,
     offsetof(DetectorParams, background.match.use_static_removed)},
    {"FBACK_TGT2RGN", ValueKind::Int, offsetof(DetectorParams, background.match.fback_tgt2rgn)},
    {"FBACK_CAREA_LIMIT", ValueKind::Int,
     offsetof(DetectorParams, background.match.fback_carea_limit)},
    {"TH_BG_WORK_RATIO", ValueKind::Int,
     offsetof(DetectorParams, background.status.th_bg_work_ratio)},
    {"T_SCENE_STABLE", ValueKind::Int, offsetof(DetectorParams, background.status.t_scene_stable)},
    {"MAS_GRID_DIM", ValueKind::Short2, offsetof(DetectorParams, background.status.grid.columns)},
    {"MAS_GRID_RANGE", ValueKind::Short4,
     offsetof(DetectorParams, background.status.grid.first_column)},
    {"DETECT_VIDEO_EXCEPTION", ValueKind::Int,
     offsetof(DetectorParams, background.exception.detect)},
    {"VE_REINIT_SCENE", ValueKind::Int,
     offsetof(DetectorParams, background.exception.reinit_scene)},
    {"DETECT_VE_IMGQUA", ValueKind::Int,
     offsetof(DetectorParams, background.exception.detect_imgqua)},
    {"VE_DET_LUMINANCE", ValueKind::Int,
     offsetof(DetectorParams, background.exception.det_luminance)},
    {"VE_TH_LUMI_BLACK", ValueKind::Int, offsetof(DetectorParams, background.exception.lumi_black)},
    {"VE_TH_LUMI_WHITE", ValueKind::Int, offsetof(DetectorParams, background.exception.lumi_white)},
    {"VE_TH_LUMI_DEVIA", ValueKind::Int, offsetof(DetectorParams, background.exception.lumi_devia)},
    {"VE_DET_IMAGEFUZZY", ValueKind::Int,
     offsetof(DetectorParams, background.exception.det_imagefuzzy)},
    {"VE_TH_GRAD_RATIO", ValueKind::Int, offsetof(DetectorParams, background.exception.grad_ratio)},
    {"VE_TH_SHARP_CONF", ValueKind::Int, offsetof(DetectorParams, background.exception.sharp_conf)},
    {"DETECT_VE_SCNCHG", ValueKind::Int,
     offsetof(DetectorParams, background.exception.detect_scnchg)},
    {"VE_EXCEPT_TIME_MIN", ValueKind::Int,
     offsetof(DetectorParams, background.exception.except_time_min)},
    {"VE_TH_FGRATIO_L", ValueKind::Int, offsetof(DetectorParams, background.exception.fgratio_l)},
    {"VE_TH_FGRATIO_H", ValueKind::Int, offsetof(DetectorParams, background.exception.fgratio_h)},
    {"VE_TH_GNUM_RATIO_L", ValueKind::Int,
     offsetof(DetectorParams, background.exception.gnum_ratio_l)},
    {"VE_TH_GNUM_RATIO_H", ValueKind::Int,
     offsetof(DetectorParams, background.exception.gnum_ratio_h)},
    {"VE_TH_GMAT_RATIO_L", ValueKind::Int,
     offsetof(DetectorParams, background.exception.gmat_ratio_l)},
    {"VE_TH_GMAT_RATIO_H", ValueKind::Int,
     offsetof(DetectorParams, background.exception.gmat_ratio_h)},
    {"VE_TH_VALID_NUM", ValueKind::Int, offsetof(DetectorParams, background.exception.valid_num)},
    {"VE_TH_MATCH_NUM", ValueKind::Int, offsetof(DetectorParams, background.exception.match_num)},
    {"VE_TH_HISTR_LEN", ValueKind::Int, offsetof(DetectorParams, background.exception.histr_len)},
    {"VE_TH_VALID_LEN", ValueKind::Int, offsetof(DetectorParams, background.exception.valid_len)},
    {"VE_DET_CAMERA_MOVED", ValueKind::Int,
     offsetof(DetectorParams, background.exception.det_camera_moved)},
    {"VE_DET_CAMERA_OCCLUDED", ValueKind::Int,
     offsetof(DetectorParams, background.exception.det_camera_occluded)},
    {"VE_DET_LIGHT_CHANGED", ValueKind::Int,
     offsetof(DetectorParams, background.exception.det_light_changed)},
    {"DO_STABILIZE", ValueKind::Int, offsetof(DetectorParams, background.stabiliser.do_stabilize)},
    {"TIME_UPDATE_REFDATA", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.time_update_refdata)},
    {"TH_VALID_RGN_CNT_MIN", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.valid_rgn_cnt_min)},
    {"TH_VALID_RGN_CNT_MAX", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.valid_rgn_cnt_max)},
    {"TH_RGN_DIFF_FG", ValueKind::Int, offsetof(DetectorParams, background.stabiliser.rgn_diff_fg)},
    {"TH_RGN_VALID_RATIO_T", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.rgn_valid_ratio_t)},
    {"TH_RGN_VALID_RATIO_B", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.rgn_valid_ratio_b)},
    {"STB_FEATURE_METHOD", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.feature_method)},
    {"STB_SEARCH_SCOPES", ValueKind::Tuple2,
     offsetof(DetectorParams, background.stabiliser.search_scopes)},
    {"STB_SEARCH_METHOD", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.search_method)},
    {"STB_SEARCH_DWSAMP", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.search_dwsamp)},
    {"TH_RGNMAT_RATIO_H", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.rgnmat_ratio_h)},
    {"TH_RGNMAT_RATIO_L", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.rgnmat_ratio_l)},
    {"TH_EVAL_RGN_CNT_H", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.eval_rgn_cnt_h)},
    {"TH_EVAL_RGN_CNT_L", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.eval_rgn_cnt_l)},
    {"TH_MATCH_DIS", ValueKind::Int, offsetof(DetectorParams, background.stabiliser.match_dis)},
    {"TH_SHAKE_HISTORY_LEN", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.shake_history_len)},
    {"TH_SHAKE_VALID_LEN", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.shake_valid_len)},
    {"TIME_DET_CONSTMV", ValueKind::Int,
     offsetof(DetectorParams, background.stabiliser.time_det_constmv)},
    {"TH_CMV_BIGMV", ValueKind::Int, offsetof(DetectorParams, background.stabiliser.cmv_bigmv)},
    {"MORPH_MOTION", ValueKind::Int, offsetof(DetectorParams, background.morph.morph_motion)},
    {"MORPH_CHANGE", ValueKind::Int, offsetof(DetectorParams, background.morph.morph_change)},
    {"USE_MOTION_ONLY", ValueKind::Int, offsetof(DetectorParams, background.morph.use_motion_only)},
    {"LABELMOD_PARA_SL", ValueKind::Tuple3, offsetof(DetectorParams, region.labelmod_sl)},
    {"TH_DRG_MIN_SIZE_WH", ValueKind::Int, offsetof(DetectorParams, region.label.min_size_wh)},
    {"TH_DRG_MIN_SIZE_INIT", ValueKind::Int, offsetof(DetectorParams, region.label.min_size_init)},
    {"TH_DRG_MIN_SIZE_MAX", ValueKind::Int, offsetof(DetectorParams, region.label.min_size_max)},
    {"TH_DRG_MIN_SIZE_STEP", ValueKind::Int, offsetof(DetectorParams, region.label.min_size_step)},
    {"TH_DRG_MIN_SIZE_PIXEL", ValueKind::Int,
     offsetof(DetectorParams, region.filter.min_size_pixel)},
    {"TH_DRG_MAX_SIZE_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.filter.max_size_ratio)},
    {"TH_DRG_FILL_RATIO", ValueKind::Int, offsetof(DetectorParams, region.filter.fill_ratio)},
    {"TH_DRG_ASPECT_RATIO", ValueKind::Int, offsetof(DetectorParams, region.filter.aspect_ratio)},
    {"TH_DRG_INDIV_H2W_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.filter.indiv_h2w_ratio)},
    {"MERGE_REGION", ValueKind::Int, offsetof(DetectorParams, region.merge.merge_region)},
    {"MERGE_INNER", ValueKind::Int, offsetof(DetectorParams, region.merge.merge_inner)},
    {"MERGE_NEIGHBOR", ValueKind::Int, offsetof(DetectorParams, region.merge.merge_neighbor)},
    {"TH_NEIGHBOR_RATIO", ValueKind::Int, offsetof(DetectorParams, region.merge.neighbor_ratio)},
    {"TH_NEI_DIS_MIN", ValueKind::Int, offsetof(DetectorParams, region.merge.nei_dis_min)},
    {"GDFG_TH_CRL_COEF", ValueKind::Int, offsetof(DetectorParams, region.gradfg.crl_coef)},
    {"GDFG_TH_MAG_CRL", ValueKind::Int, offsetof(DetectorParams, region.gradfg.mag_crl)},
    {"GDFG_MIN_MAG_DIFF", ValueKind::Int, offsetof(DetectorParams, region.gradfg.min_mag_diff)},
    {"GDFG_NOISE_VALUE", ValueKind::Int, offsetof(DetectorParams, region.gradfg.noise_value)},
    {"GDFG_EDW_FACTOR", ValueKind::Int, offsetof(DetectorParams, region.gradfg.edw_factor)},
    {"GDFG_EDW_DARKGD", ValueKind::Int, offsetof(DetectorParams, region.gradfg.edw_darkgd)},
    {"GDFG_EDGE_WIDTH", ValueKind::Int, offsetof(DetectorParams, region.gradfg.edge_width)},
    {"SUPFGLTMOD_PARA_C", ValueKind::Tuple9, offsetof(DetectorParams, region.light_change)},
    {"SUPFG_LIGHT", ValueKind::Int, offsetof(DetectorParams, region.light.light)},
    {"SUPFGLT_SUPPRESS", ValueKind::Int, offsetof(DetectorParams, region.light.suppress)},
    {"SUPFGLT_DETERMINE", ValueKind::Int, offsetof(DetectorParams, region.light.determine)},
    {"SUPFGLT_DETMN_MR", ValueKind::Int, offsetof(DetectorParams, region.light.detmn_mr)},
    {"SUPFGLT_DETMN_SR", ValueKind::Int, offsetof(DetectorParams, region.light.detmn_sr)},
    {"SUPFGLT_DETMN_MS", ValueKind::Int, offsetof(DetectorParams, region.light.detmn_ms)},
    {"SUPFGLT_DTM_MR_GRAD", ValueKind::Int, offsetof(DetectorParams, region.light.dtm_mr_grad)},
    {"SUPFGLT_DTM_SR_GRAD", ValueKind::Int, offsetof(DetectorParams, region.light.dtm_sr_grad)},
    {"SUPFGLT_DTM_MS_GRAD", ValueKind::Int, offsetof(DetectorParams, region.light.dtm_ms_grad)},
    {"SUPFGLT_MIN_AREA", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.min_area)},
    {"SUPFGLT_MAX_AREA", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.max_area)},
    {"SUPFGLT_DIFF_MAX", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.diff_max)},
    {"SUPFGLT_FILL_MODE", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.fill_mode)},
    {"SUPFGLT_JUDGE_STYPE", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.judge_stype)},
    {"SUPFGLT_EDWT_MAX", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.edwt_max)},
    {"SUPFGLT_BPIX_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.bpix_ratio)},
    {"SUPFGLT_DPIX_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.dpix_ratio)},
    {"SUPFGLT_EC_RATIO_LOW", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.ec_ratio_low)},
    {"SUPFGLT_EC_RATIO_HIGH", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.ec_ratio_high)},
    {"SUPFGLT_EG_LIGHT_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.eg_light_ratio)},
    {"SUPFGLT_MSR_RATIO_L", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.msr_ratio_l)},
    {"SUPFGLT_MSR_RATIO_H", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.msr_ratio_h)},
    {"SUPFGLT_REAL_BWIDTH", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.real_bwidth)},
    {"SUPFGLT_REAL_GBRATIO", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.real_gbratio)},
    {"SUPFGLT_AROUND", ValueKind::Int, offsetof(DetectorParams, region.light_thresholds.around)},
    {"SUPFGLT_A_TH_LIGHT", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.a_th_light)},
    {"SUPFGLT_A_TH_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.a_th_ratio)},
    {"SUPFGLT_A_TH_PIXNUM", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.a_th_pixnum)},
    {"SUPFGLT_A_IBO_THRE_RATO", ValueKind::Int,
     offsetof(DetectorParams, region.light_thresholds.a_ibo_thre_rato)},
    {"SUPFGLT_DEBUG", ValueKind::Int, offsetof(DetectorParams, region.light_thresholds.debug)},
    {"RGT_ALL_STATIC", ValueKind::Int, offsetof(DetectorParams, region.type.all_static)},
    {"TH_RGTM_DIFG_RATIO", ValueKind::Int, offsetof(DetectorParams, region.type.difg_ratio)},
    {"TH_RGTM_WIDH_RATIO", ValueKind::Int, offsetof(DetectorParams, region.type.widh_ratio)},
    {"TH_RGTS_STRENGTH_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.type.strength_ratio)},
    {"DETECT_SHADOW", ValueKind::Int, offsetof(DetectorParams, region.shadow.detect)},
    {"DETSHD_STATIC_MODE", ValueKind::Int, offsetof(DetectorParams, region.shadow.static_mode)},
    {"TH_SHD_MIN_WIDTH", ValueKind::Int, offsetof(DetectorParams, region.shadow.min_width)},
    {"TH_SHD_MIN_HEIGHT", ValueKind::Int, offsetof(DetectorParams, region.shadow.min_height)},
    {"TH_SHD_MAX_AREA_PIXEL", ValueKind::Int,
     offsetof(DetectorParams, region.shadow.max_area_pixel)},
    {"SHADOW_HEIGHT_FLAG", ValueKind::Int, offsetof(DetectorParams, region.shadow.height_flag)},
    {"TH_SHP_HEIGHT_RATIO", ValueKind::Int,
     offsetof(DetectorParams, region.shadow.shp_height_ratio)},
    {"TH_SHD_NUM_RATIO", ValueKind::Int, offsetof(DetectorParams, region.shadow.num_ratio)},
    {"TH_SHD_HEIGHT_RATIO", ValueKind::Int, offsetof(DetectorParams, region.shadow.height_ratio)},
    {"TH_SHD_MERGE", ValueKind::Int, offsetof(DetectorParams, region.shadow.merge)},
    {"TH_SHD_DELETE", ValueKind::Int, offsetof(DetectorParams, region.shadow.del)},
    {"DETECT_HEAD", ValueKind::Int, offsetof(DetectorParams, head.detect_head)},
    {"H_EDGE_THLD", ValueKind::Int, offsetof(DetectorParams, head.h_edge_thld)},
    {"EDGDET_MASK", ValueKind::Int, offsetof(DetectorParams, head.edgdet_mask)},
    {"EDGFIL_GTH", ValueKind::Int, offsetof(DetectorParams, head.edgfil_gth)},
    {"HEAD_RADMIN", ValueKind::Int, offsetof(DetectorParams, head.head_radmin)},
    {"VOTE_THMAG", ValueKind::Int, offsetof(DetectorParams, head.vote_thmag)},
    {"VOTE_RATIO", ValueKind::Int, offsetof(DetectorParams, head.vote_ratio)},
    {"VOTE_THMIN", ValueKind::Int, offsetof(DetectorParams, head.vote_thmin)},
    {"VOTE_MODE", ValueKind::Int, offsetof(DetectorParams, head.vote_mode)},
    {"ANGLE_STEP", ValueKind::Int, offsetof(DetectorParams, head.angle_step)},
    {"ANGLE_COUNT", ValueKind::Int, offsetof(DetectorParams, head.angle_count)},
    {"ANGLE_VOTE", ValueKind::Int, offsetof(DetectorParams, head.angle_vote)},
    {"CIRRDEV_RAT", ValueKind::Int, offsetof(DetectorParams, head.cirrdev_rat)},
    {"CIRRDEV_MAX", ValueKind::Int, offsetof(DetectorParams, head.cirrdev_max)},
    {"CIRCONF_RAT", ValueKind::Int, offsetof(DetectorParams, head.circonf_rat)},
    {"CIRCONF_W2B", ValueKind::Float, offsetof(DetectorParams, head.circonf_w2b)},
    {"CIRUNIQ_RAD", ValueKind::Int, offsetof(DetectorParams, head.ciruniq_rad)},
    {"TOPDIS_RAT", ValueKind::Float, offsetof(DetectorParams, head.topdis_rat)},
    {"TOPVALID_RAT", ValueKind::Int, offsetof(DetectorParams, head.topvalid_rat)},
    {"FRM_DURA", ValueKind::Int, offsetof(DetectorParams, frame_duration)},
};
// Two properties of the table above are easy to break. USE_MOTION begins USE_MOTION_ONLY, so it
// has to stay ahead of it, or a USE_MOTION line would set the morphology switch instead of the
// feedback marks. The multi-value kinds fill neighbouring fields from one offset: MAS_GRID_DIM
// sets columns and rows, MAS_GRID_RANGE the four range fields, and SUPFGLTMOD_PARA_C the first
// nine fields of a LightMode, from light to dtm_ms_grad. Reordering GridParams or LightMode would
// therefore silently change what those texts mean.
const size_t kDetectorKeyCount = sizeof kDetectorKeys / sizeof kDetectorKeys[0];

// The pointer refers to static storage: it stays valid for the whole run and must be neither freed
// nor written through. scan_over_default measures the text with strlen, so an embedded NUL would
// cut off the settings after it.
const char *default_system_text() { return kSystemText; }
// These are starting values, and several do not survive the later stages. The conversion zeroes
// DO_SMOOTH, MORPH_MOTION and MORPH_CHANGE. The checks recompute T_STATIC_ADD and ANGLE_VOTE,
// clear MERGE_INNER because MERGE_NEIGHBOR is 1, and clear the first light record's DETMN and GRAD
// switches because SUPFGLT_DETERMINE is 0. Editing only such a line leaves the final record as it
// was; the rule or the switch that governs it has to change as well.
const char *default_detector_text() { return kDetectorText; }

} // namespace bgfg
