@ The sum of the luminance for the ARM926 (ARMv5TE, ARM state): the blocks
@ of eight words of word_bytes_sum in codebook_match.cpp, whose C++ twin
@ block_bytes_sum_cpp states the rule (arm926_loops.h). Each word v adds v &
@ 0x00FF00FF to even, whose halves sum bytes 0 and 2, and v >> 8 to odd,
@ which sums byte 1 + 256 x byte 2 + 65536 x byte 3; over at most 256 words
@ neither overflows and every byte's sum stays below 65536, so that the four
@ sums come apart again at the end:
@
@   total = (even & 0xFFFF) + (even >> 16) + (rest & 0xFFFF) + (rest >> 16)
@   rest  = odd - ((even >> 16) << 8)
@
@ uint32_t bgfg_block_bytes_sum_arm926(const uint8_t *p, int32_t blocks);
@
@ The sum of the bytes of blocks blocks of eight words from p, which is
@ word aligned; 1 to 32 blocks. A block takes 27 instructions: one ldm of
@ its eight words, three a word and the loop's two.

        .syntax unified
        .arm
        .text

        p       .req r0         @ the next block
        stop    .req r1         @ the end of the last block
        even    .req r2         @ bytes 0 and 2, a half each
        odd     .req r3         @ byte 1 + 256 x byte 2 + 65536 x byte 3
        mask    .req r12        @ 0x00FF00FF
        t       .req lr         @ scratch

@ Word v into the sums.
        .macro  word v
        and     t, \v, mask
        add     even, even, t
        add     odd, odd, \v, lsr #8
        .endm

        .global bgfg_block_bytes_sum_arm926
        .hidden bgfg_block_bytes_sum_arm926
        .type   bgfg_block_bytes_sum_arm926, %function
        .p2align 2
bgfg_block_bytes_sum_arm926:
        push    {r4-r11, lr}
        add     stop, p, r1, lsl #5
        mov     even, #0
        mov     odd, #0
        mov     mask, #0xFF
        orr     mask, mask, #0xFF0000

.Lblock:
        ldm     p!, {r4-r11}
        word    r4
        word    r5
        word    r6
        word    r7
        word    r8
        word    r9
        word    r10
        word    r11
        cmp     p, stop
        bne     .Lblock

        @ The four sums apart: r4 the sum of bytes 2, odd becomes rest.
        mov     r4, even, lsr #16
        sub     odd, odd, r4, lsl #8
        add     r0, r4, odd, lsr #16
        mov     even, even, lsl #16
        add     r0, r0, even, lsr #16
        mov     odd, odd, lsl #16
        add     r0, r0, odd, lsr #16
        pop     {r4-r11, pc}

        .size   bgfg_block_bytes_sum_arm926, . - bgfg_block_bytes_sum_arm926

        .section .note.GNU-stack, "", %progbits
