@ The blur test's tabled sharpness rows and smoothed rows for the ARM926
@ (ARMv5TE, ARM state): the loops of tabled_row_sharpness<true> and <false>
@ and of smooth_down_words in image_utils.cpp, whose C++ twins
@ tabled_row_formed_cpp, tabled_row_cpp and smooth_down_words_cpp state the
@ rules (arm926_loops.h). At each pixel c of a sharpness row, with its
@ neighbours c[-1], c[1], c[-stride] and c[stride]:
@
@   over = lowered[c[-1] - c[1]] + half[c[-stride] - c[stride]]   (g - T)
@
@ and where over >= 0 (a strong pixel), against its smoothed value s:
@
@   product = scale[over] * deviation[c[0] - s]
@   sums += qadd(product, 2^31 - 2^20) >> 12
@
@ The saturating add holds the product at 2^20 - 1, so that the shift gives
@ it held to 255, plus the strong pixel's weight 2^19 - 2^8.
@
@ uint32_t bgfg_tabled_row_formed_arm926(const uint8_t *row, int32_t count,
@                                        int32_t stride,
@                                        const SharpnessTables *t,
@                                        ptrdiff_t to_smooth);
@ uint32_t bgfg_tabled_row_arm926(const uint8_t *row, int32_t count,
@                                 int32_t stride, const SharpnessTables *t);
@
@ Both return the sums' word, the scaled differences with the strong
@ pixels' weights (unpacked_sums takes them apart). The formed row reads s
@ to_smooth bytes from the pixel; the other forms s from the rows above, at
@ and below smoothed across, as tabled_row_sharpness<false> does.
@
@ The pixels go twelve a turn through three registers that take the left,
@ middle and right pixel in turn, so that no byte is moved from pixel to
@ pixel: the row's first count % 12 pixels enter the turn part way. A weak
@ pixel takes 9 instructions, and the turn 3 more; a strong pixel 7 more
@ where the row is formed, 24 more where it is not.

        .syntax unified
        .arm
        .text

@ struct SharpnessTables, word by word: loaded at once into lowered..scale.
@ A product raised by kScaleBias saturates from kScaleLimit on.
        .equ    SCALE_SHIFT, 12
        .equ    SCALE_BIAS, 0x7FF00000

@ count / 12 is (count * TWELFTH) >> TWELFTH_SHIFT, exact below 131072.
        .equ    TWELFTH, 0xAAAB
        .equ    TWELFTH_SHIFT, 19

@ A function's entry, seen from this library alone.
        .macro  function name
        .global \name
        .hidden \name
        .type   \name, %function
        .p2align 2
\name:
        .endm

@ The registers of both loops.
        c       .req r0         @ the pixel, then its right neighbour
        bias    .req r1         @ SCALE_BIAS (formed row), else scratch
        stride  .req r2         @ the image's width
        lowered .req r3         @ t->lowered, by difference
        half    .req r4         @ t->half, by difference
        dev     .req r5         @ t->deviation, by difference
        scale   .req r6         @ t->scale, by g - T
        smooth  .req r7         @ to_smooth - 1 (formed row), else scratch
        sums    .req r8         @ the sums' word
        px0     .req r9         @ three pixels, taken in turn as the left,
        px1     .req r10        @ middle and right ones
        px2     .req r11
        t       .req r12        @ over, then the scale and the product
        u       .req lr         @ scratch

@ The strength test of a pixel whose left and middle values are in left
@ and mid; loads the right one into right and moves c on to it, and the
@ ones above and below into \above and \below. Leaves over in t and its
@ flags; branches to \weak where over < 0.
        .macro  strength left, right, weak, above=t, below=u
        ldrb    \above, [c, -stride]
        ldrb    \below, [c, stride]
        ldrb    \right, [c, #1]!
        sub     u, \above, \below       @ c[-stride] - c[stride]
        sub     t, \left, \right        @ c[-1] - c[1]
        ldrsb   t, [lowered, t]
        ldrb    u, [half, u]
        adds    t, t, u                 @ over = g - T
        bmi     \weak
        .endm

@ What a strong pixel adds, from the difference \e = c[0] - s (any
@ register but t and bias).
        .macro  add_scaled e
        ldrb    \e, [dev, \e]
        ldr     t, [scale, t, lsl #2]
        mul     t, \e, t                @ product
        qadd    t, t, bias
        add     sums, sums, t, lsr #SCALE_SHIFT
        .endm

@ The registers of phase \p of a turn as the left, middle and right pixel,
@ for \what with the phase and \loop after them.
        .macro  in_phase p, what, loop
        .if     (\p % 3) == 0
        \what   px0, px1, px2, \p, \loop
        .elseif (\p % 3) == 1
        \what   px1, px2, px0, \p, \loop
        .else
        \what   px2, px0, px1, \p, \loop
        .endif
        .endm

@ A pixel of the formed row: its smoothed value is to_smooth from it, that
@ is smooth from c once c is on the right neighbour.
        .macro  formed_pixel left, mid, right, phase, loop
        strength \left, \right, 1f
        ldrb    u, [c, smooth]
        sub     u, \mid, u
        add_scaled u
1:
        .endm

@ A pixel of the row that is not formed: s = (A + 2 B + C) >> 2 with A, B
@ and C the rows above, at and below smoothed across ((1, 2, 1) >> 2).
@ Taken as (4 A + 4 C + 2 (4 B)) >> 4, each 4 X the sum with its low two
@ bits cleared, and 4 A + C's sum cleared likewise gives 4 A + 4 C. The
@ strength test leaves the pixels above and below in smooth and r1, free
@ here; the left pixel is not needed after it, so it takes 4 B, and r1
@ takes the bias from the stack at the end.
        .macro  unformed_pixel left, mid, right, phase, loop
        strength \left, \right, 1f, smooth, r1
        ldrb    u, [c, -stride]         @ above, right
        add     smooth, u, smooth, lsl #1
        sub     u, c, stride
        ldrb    u, [u, #-2]             @ above, left
        add     smooth, smooth, u
        bic     smooth, smooth, #3      @ 4 A
        ldrb    u, [c, stride]          @ below, right
        add     smooth, smooth, u
        add     smooth, smooth, r1, lsl #1
        add     u, c, stride
        ldrb    u, [u, #-2]             @ below, left
        add     smooth, smooth, u
        bic     smooth, smooth, #3      @ 4 A + 4 C
        add     \left, \left, \right
        add     \left, \left, \mid, lsl #1
        bic     \left, \left, #3        @ 4 B
        add     u, smooth, \left, lsl #1
        sub     u, \mid, u, lsr #4      @ c[0] - s
        ldr     bias, [sp, #4]
        add_scaled u
1:
        .endm

@ Where a row of count (r1) pixels enters the turn: its end row + count
@ and the bias on the stack, count % 12 into u, then a four-instruction stub
@ per remainder loads c[-1] and c[0] as the left and middle pixels of the
@ phase that leaves that many before the turn's end, and branches there;
@ whole turns take the rest. Leaves the bias in r1.
        .macro  enter loop
        add     t, c, r1
        str     t, [sp]
        mov     t, #(TWELFTH & 0xFF00)
        orr     t, t, #(TWELFTH & 0xFF)
        mul     u, r1, t
        mov     u, u, lsr #TWELFTH_SHIFT @ count / 12
        add     u, u, u, lsl #1
        sub     u, r1, u, lsl #2        @ count % 12
        mov     bias, #(SCALE_BIAS & 0xFF000000)
        orr     bias, bias, #(SCALE_BIAS & 0x00FF0000)
        str     bias, [sp, #4]
        add     pc, pc, u, lsl #4       @ pc reads two instructions on
        nop
        .irp    p, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1
        in_phase \p, stub, \loop
        .endr
        .endm

        .macro  stub left, mid, right, phase, loop
        ldrb    \left, [c, #-1]
        ldrb    \mid, [c]
        b       \loop\phase
        nop
        .endm

@ Both rows keep their end and the bias on the stack.
        .macro  prologue
        push    {r4-r11, lr}
        sub     sp, sp, #8
        ldm     r3, {lowered, half, dev, scale}
        mov     sums, #0
        .endm

        .macro  epilogue
        mov     r0, sums
        add     sp, sp, #8
        pop     {r4-r11, pc}
        .endm

@ A turn of twelve pixels of \kind from \loop\()0 on: the registers that
@ take the left, middle and right pixel go round every three. Then the
@ row's end or another turn.
        .macro  turn kind, loop
        .irp    p, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11
\loop\p:
        in_phase \p, \kind, \loop
        .endr
        ldr     t, [sp]
        cmp     c, t
        bne     \loop\()0
        .endm

        function bgfg_tabled_row_formed_arm926
        prologue
        ldr     smooth, [sp, #44]
        sub     smooth, smooth, #1
        cmp     r1, #0
        ble     .Lformed_done
        enter   .Lformed_phase
        turn    formed_pixel, .Lformed_phase
.Lformed_done:
        epilogue
        .size   bgfg_tabled_row_formed_arm926, . - bgfg_tabled_row_formed_arm926

        function bgfg_tabled_row_arm926
        prologue
        cmp     r1, #0
        ble     .Lunformed_done
        enter   .Lunformed_phase
        turn    unformed_pixel, .Lunformed_phase
.Lunformed_done:
        epilogue
        .size   bgfg_tabled_row_arm926, . - bgfg_tabled_row_arm926

@ The smoothed rows' words (smooth_down_words in image_utils.cpp):
@
@ void bgfg_smooth_down_words_arm926(const uint8_t *below, const uint8_t *up,
@                                    const uint8_t *mid, uint8_t *down,
@                                    uint8_t *dst, int32_t words);
@
@ All six at the first word; the words before and after the row below's
@ exist. Each word of the row below is smoothed across into down, and the
@ smoothed word, the mean of up and down and then with mid, into dst:
@
@   mean(a, b) = (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7F)   in each byte
@   across     = mean(mean(left, right), word)
@
@ with left and right the word's bytes one pixel on each side. The words go
@ four a turn, two by two through ldm and stm, the row below's through four
@ registers that take the words before and at the pair in turn, so that
@ none is moved; the first words % 4 go one at a time. A pair takes 45
@ instructions, and the turn 3 more.

        bwords  .req r0         @ the row below's next word
        up      .req r1
        mid     .req r2
        down    .req r3
        dst     .req r4
        lanes   .req r5         @ 0x7F7F7F7F
        b0      .req r6         @ the row below's words: the word before
        b1      .req r7         @ the pair and at it, then the pair's
        b2      .req r8         @ across
        b3      .req r9
        u0      .req r10        @ a pair's up words, then smoothed
        u1      .req r11
        x       .req r12        @ scratch
        right   .req lr

@ \a = mean(\a, \b).
        .macro  mean a, b
        eor     x, \a, \b
        and     \a, \a, \b
        and     x, lanes, x, lsr #1
        add     \a, \a, x
        .endm

@ \prev = the word \mid smoothed across, between \prev and \next.
        .macro  across prev, mid, next
        mov     \prev, \prev, lsr #24
        orr     \prev, \prev, \mid, lsl #8      @ left
        mov     right, \mid, lsr #8
        orr     right, right, \next, lsl #24
        mean    \prev, right
        mean    \prev, \mid
        .endm

@ Two words, before and at which are \w0 and \w1; loads the next two into
@ \w2 and \w3, which are then before and at the next pair.
        .macro  word_pair w0, w1, w2, w3
        ldm     bwords!, {\w2, \w3}
        across  \w0, \w1, \w2
        across  \w1, \w2, \w3
        stm     down!, {\w0, \w1}
        ldm     up!, {u0, u1}
        mean    u0, \w0
        mean    u1, \w1
        ldm     mid!, {\w0, \w1}
        mean    u0, \w0
        mean    u1, \w1
        stm     dst!, {u0, u1}
        .endm

        function bgfg_smooth_down_words_arm926
        push    {r4-r11, lr}
        ldr     dst, [sp, #36]
        ldr     x, [sp, #40]            @ words
        sub     sp, sp, #8
        add     right, dst, x, lsl #2
        str     right, [sp]             @ the end of dst
        ldr     lanes, =0x7F7F7F7F
        ldr     b0, [bwords, #-4]
        ldr     b1, [bwords], #4
        ands    u1, x, #3               @ the single words, counted in u1
        beq     .Ldown_turns
.Ldown_single:
        ldr     b2, [bwords], #4
        across  b0, b1, b2
        str     b0, [down], #4
        ldr     u0, [up], #4
        mean    u0, b0
        ldr     b0, [mid], #4
        mean    u0, b0
        str     u0, [dst], #4
        mov     b0, b1
        mov     b1, b2
        subs    u1, u1, #1
        bne     .Ldown_single
.Ldown_turns:
        ldr     x, [sp]
        cmp     dst, x
        beq     .Ldown_done
.Ldown_turn:
        word_pair b0, b1, b2, b3
        word_pair b2, b3, b0, b1
        ldr     x, [sp]
        cmp     dst, x
        bne     .Ldown_turn
.Ldown_done:
        add     sp, sp, #8
        pop     {r4-r11, pc}
        .ltorg
        .size   bgfg_smooth_down_words_arm926, . - bgfg_smooth_down_words_arm926

        .section .note.GNU-stack, "", %progbits
