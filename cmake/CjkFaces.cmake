# Every CJK face Debian ships, as "name|file|family": the window is laid out and checked in each of
# them alone (scripts/install-deps.sh installs them).
set(PELNARO_CJK_FACES
    "uming|/usr/share/fonts/truetype/arphic/uming.ttc|AR PL UMing CN"
    "ukai|/usr/share/fonts/truetype/arphic/ukai.ttc|AR PL UKai CN"
    "wqy-zenhei|/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc|WenQuanYi Zen Hei"
    "wqy-microhei|/usr/share/fonts/truetype/wqy/wqy-microhei.ttc|WenQuanYi Micro Hei"
    "noto-sans|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|Noto Sans CJK SC"
    "noto-serif|/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc|Noto Serif CJK SC")

# Writes DIR/fonts.conf, a fontconfig set-up whose only font directory holds a link to FILE (with
# the desktop's own rules), for FONTCONFIG_FILE.
function(pelnaro_one_face_fontconfig dir file)
    file(MAKE_DIRECTORY ${dir}/files)
    get_filename_component(base ${file} NAME)
    file(CREATE_LINK ${file} ${dir}/files/${base} SYMBOLIC)
    file(WRITE ${dir}/fonts.conf
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "  <dir>${dir}/files</dir>\n  <cachedir>${dir}/cache</cachedir>\n"
        "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
endfunction()
